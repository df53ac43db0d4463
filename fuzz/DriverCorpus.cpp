// The driver of a fuzzing target built without libFuzzer (the system's
// compiler): runs the target once on every file named, and on every file of
// every folder named, in name order, then ends; options (-runs=0, -dict=…)
// are libFuzzer's and are skipped. Status 1 when no input was found.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t n);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> ingressi;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> file;
            for (const auto &e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file())
                    file.push_back(e.path());
            std::sort(file.begin(), file.end());
            ingressi.insert(ingressi.end(), file.begin(), file.end());
        } else {
            ingressi.push_back(p);
        }
    }
    for (const auto &p : ingressi) {
        std::ifstream f(p, std::ios::binary);
        const std::vector<char> dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(dati.data()), dati.size());
    }
    std::fprintf(stderr, "%zu inputs run\n", ingressi.size());
    return ingressi.empty() ? 1 : 0;
}
