#pragma once
// The records of an import between reading and writing: the whole input is read and
// checked before the first byte goes to the database, and the records wait here, in
// a temporary file of their own (removed from its folder at once, so nothing is
// left behind however the program ends), so memory stays the same for any size.
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

class Spool {
public:
    // In folder(). Raises BasicError with the cause.
    explicit Spool(size_t fields);
    // $TMPDIR, else /tmp.
    static std::string folder();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;
    // One record: a text of at most 40 characters per field.
    void put(const std::vector<std::string>& fields);
    long count() const { return count_; }
    // From the first record again.
    void rewind();
    // The next record; false after the last.
    bool get(std::vector<std::string>& fields);

private:
    size_t fields_;
    std::FILE* f_ = nullptr;
    long count_ = 0;
    long read_ = 0;
};

}  // namespace cli
