#pragma once
// Marks an accessory open for as long as it runs: cleared however it is left,
// so a transfer or an error passing through it cannot leave it unopenable.
class OpenFlag {
public:
    explicit OpenFlag(bool& f) : flag_(f) { flag_ = true; }
    ~OpenFlag() { flag_ = false; }
    OpenFlag(const OpenFlag&) = delete;
    OpenFlag& operator=(const OpenFlag&) = delete;

private:
    bool& flag_;
};
