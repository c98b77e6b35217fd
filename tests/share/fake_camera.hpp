// A camera for the recording's tests: its own "main thread" runs the queued
// tasks in order, and every photograph is a synthetic picture of the size
// and colour the test sets, answered at once or never.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "share/camera.hpp"

namespace share::testing {

// A `width` × `height` photograph of one colour (blue, green, red), opaque.
inline runtime::Photo solid_photo(std::size_t width, std::size_t height, std::uint8_t blue, std::uint8_t green,
                                  std::uint8_t red) {
    runtime::Photo photo;
    photo.width = width;
    photo.height = height;
    photo.stride = width * 4;
    photo.pixels.resize(photo.stride * height);
    for (std::size_t at = 0; at < photo.pixels.size(); at += 4) {
        photo.pixels[at] = blue;
        photo.pixels[at + 1] = green;
        photo.pixels[at + 2] = red;
        photo.pixels[at + 3] = 255;
    }
    return photo;
}

class FakeCamera : public Camera {
public:
    FakeCamera() : main_([this] { run(); }) {}
    ~FakeCamera() override {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        main_.join();
    }

    // The photographs' size and colour from now on.
    void show(std::size_t width, std::size_t height, std::uint8_t blue = 0, std::uint8_t green = 0,
              std::uint8_t red = 255) {
        std::lock_guard lock(mutex_);
        width_ = width;
        height_ = height;
        colour_ = {blue, green, red};
    }
    // Photographs are asked for but never answered.
    void stall_photographs(bool stalled) { stalled_ = stalled; }
    // The main thread stops running tasks (they wait) until released.
    void hold_main(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        wake_.notify_all();
    }
    int photographs_asked() const { return asked_; }
    // Waits (at most 10 s) until `count` more photographs have been answered.
    void wait_for_answers(int count) {
        const int until = answered_ + count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answered_ < until && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::optional<double> last_widest() const {
        std::lock_guard lock(mutex_);
        return widest_;
    }

    std::expected<void, std::string> photograph(Rect, std::optional<double> widest,
                                                runtime::PhotoAnswer answer) override {
        ++asked_;
        {
            std::lock_guard lock(mutex_);
            widest_ = widest;
        }
        if (stalled_)
            return {};
        return on_main([this, answer = std::move(answer)] {
            std::size_t width, height;
            std::array<std::uint8_t, 3> colour;
            {
                std::lock_guard lock(mutex_);
                width = width_;
                height = height_;
                colour = colour_;
            }
            answer(solid_photo(width, height, colour[0], colour[1], colour[2]));
            ++answered_;
        });
    }

    std::expected<void, std::string> photograph_png(Rect, runtime::PngAnswer answer) override {
        return on_main([answer = std::move(answer)] { answer(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}); });
    }

    void copy_png(std::vector<std::uint8_t>, std::function<void(bool)> answer) override {
        (void)on_main([answer = std::move(answer)] { answer(true); });
    }

    std::expected<void, std::string> on_main(std::function<void()> work) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(work));
        }
        wake_.notify_all();
        return {};
    }

    // Waits until the main thread has run every task queued so far.
    void drain() {
        auto done = std::make_shared<std::atomic<bool>>(false);
        (void)on_main([done] { done->store(true); });
        while (!done->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return ending_ || (!held_ && !tasks_.empty()); });
            if (ending_)
                return;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool held_ = false;
    bool ending_ = false;
    std::size_t width_ = 64;
    std::size_t height_ = 48;
    std::array<std::uint8_t, 3> colour_{0, 0, 255};
    std::optional<double> widest_;
    std::atomic<bool> stalled_{false};
    std::atomic<int> asked_{0};
    std::atomic<int> answered_{0};
    std::thread main_;
};

}  // namespace share::testing
