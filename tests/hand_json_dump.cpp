// tarsk_hand_json: every hand of the hand histories under the files and
// folders given, one JSON line a hand (see hand_json_lines.hpp). The
// front-end's replay tests step through these hands, so that they check the
// frames of the hands the readers really make.
//
//   tarsk_hand_json tests/hands/fixtures ../shared/fixtures
#include <cstdio>

#include "hand_json_lines.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> roots(argv + 1, argv + argc);
    const std::string text = hand_json_lines::lines(roots);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
