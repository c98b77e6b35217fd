// Entry point of the desktop application; the shell's run() takes over.
int main() {
    return 0;
}
