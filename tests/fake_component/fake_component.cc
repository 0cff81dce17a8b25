// Placeholder; the real fake component comes with the black-box tests.
int main() { return 0; }
