/*
 * Sets up one program per Rig on a folder and a scripted face, then reads its screen and folder
 * back for the assertions. Members are built in their order in rig.h, so the folder and the fault
 * layer exist before the machine that takes them, and the machine before the program. The file
 * helpers use plain streams, so their work passes by the fault layer.
 */
#include "rig.h"

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/cp437.h"
#include "shell/shell.h"

namespace {
std::string fresh_dir() {
    std::string tmpl = "/tmp/zorante-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so tmpl itself becomes the path to return.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}
}  // namespace

Rig::Rig() : dir(fresh_dir()), pc(face, dir, "", faults.calls()), s(pc) { INSTALLHOTKEYS(s); }

Rig::Rig(const std::string& folder) : dir(folder), pc(face, dir, "", faults.calls()), s(pc), owns_dir_(false) {
    INSTALLHOTKEYS(s);
}

Rig::~Rig() {
    pc.files.close_all();
    if (!owns_dir_) return;
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string Rig::row(int r) const {
    std::string cp;
    for (int c = 1; c <= Screen::COLS; ++c) cp += static_cast<char>(pc.screen.cell(r, c).ch);
    return U(cp);
}

std::string Rig::text() const {
    std::string out;
    for (int r = 1; r <= Screen::ROWS; ++r) {
        if (r > 1) out += '\n';
        out += row(r);
    }
    return out;
}

std::string Rig::file(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> Rig::files() const {
    std::map<std::string, std::string> all;
    for (auto& e : std::filesystem::directory_iterator(dir))
        all[e.path().filename().string()] = file(e.path().filename().string());
    return all;
}

std::vector<std::string> Rig::names() const {
    std::vector<std::string> all;
    for (auto& e : std::filesystem::directory_iterator(dir)) all.push_back(e.path().filename());
    std::sort(all.begin(), all.end());
    return all;
}

void Rig::write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
