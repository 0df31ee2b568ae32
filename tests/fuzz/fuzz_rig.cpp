#include "fuzz_rig.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

void remove_folder();

// The folder, made at the first input and removed when the fuzzer ends (its name
// is never destroyed, so the removal at exit can still read it).
const std::string& scratch() {
    static const std::string* dir = [] {
        // In memory where the machine has it: the program puts every write on the
        // device, which on a disk costs more than the rest of an input.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string t = (base / "zorante-fuzz-XXXXXX").string();
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
        std::atexit(remove_folder);
        return new std::string(t);
    }();
    return *dir;
}

void remove_folder() {
    std::error_code ec;
    fs::remove_all(scratch(), ec);
}

const std::string& emptied() {
    const std::string& dir = scratch();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    return dir;
}

}  // namespace

FuzzRig::FuzzRig() : pc(face, emptied()), s(pc) { INSTALLHOTKEYS(s); }

void FuzzRig::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(scratch() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FuzzRig::read(const std::string& name) const {
    std::ifstream in(scratch() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fuzz_fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
