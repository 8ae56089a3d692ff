#include <cstdio>
int main() { std::puts("rivertown"); return 0; }
