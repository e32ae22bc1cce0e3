// Build-time tool: writes a C++ source that holds the given files' bytes, as the table
// `const EmbeddedFile NAME[]` with `NAME_count` entries (declared in app/checks/embedded_file.h).
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: crown_embed OUTPUT.cpp NAME [FILE...]\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "crown_embed: cannot write %s\n", argv[1]);
        return 1;
    }
    const std::string name = argv[2];
    std::fprintf(out, "// Generated; do not edit.\n#include \"app/checks/embedded_file.h\"\n\n");
    for (int i = 3; i < argc; ++i) {
        FILE* in = std::fopen(argv[i], "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "crown_embed: cannot read %s\n", argv[i]);
            return 1;
        }
        std::fprintf(out, "static const unsigned char file%d[] = {", i);
        int c, n = 0;
        while ((c = std::fgetc(in)) != EOF) {
            std::fprintf(out, "%s%s%d", n > 0 ? "," : "", n % 24 == 0 ? "\n" : "", c);
            ++n;
        }
        std::fclose(in);
        std::fprintf(out, "};\n");
    }
    std::fprintf(out, "\nextern const EmbeddedFile %s[] = {\n", name.c_str());
    for (int i = 3; i < argc; ++i) std::fprintf(out, "    {file%d, sizeof file%d},\n", i, i);
    if (argc == 3) std::fprintf(out, "    {nullptr, 0},\n");
    std::fprintf(out, "};\nextern const int %s_count = %d;\n", name.c_str(), argc - 3);
    return std::fclose(out) == 0 ? 0 : 1;
}
