#pragma once
// The records of a new database between reading and writing: the whole input is
// read and checked before its name is claimed and its files made, and the records
// wait here, in a temporary file of their own (removed from its folder at once, so
// nothing is left behind however the program ends), so memory stays the same for
// any size.
#include <cstdio>
#include <string>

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
    // One record of 560 bytes; its first `fields` fields are kept, without their
    // trailing blanks.
    void put(const char* record);
    long count() const { return count_; }
    // From the first record again.
    void rewind();
    // The next record, 560 bytes; false after the last.
    bool get(std::string& record);

private:
    size_t fields_;
    std::FILE* f_ = nullptr;
    long count_ = 0;
    long read_ = 0;
};

}  // namespace cli
