#pragma once

#include <string>
#include <string_view>

#include "base/AtomicFile.h"

namespace kalvoran::test {

// Installed for its lifetime: every write fails as a full disk would (or at
// the stage given) and writes nothing; directories are made as usual.
class FailingWriter final : public FileWriter {
public:
    explicit FailingWriter(WriteFailure::Stage stage = WriteFailure::Stage::Write,
                           std::string reason = "Kein Platz auf dem Ger\xE4t")
        : failure_{stage, std::move(reason)}, scope_(*this) {}

    bool Write(const std::string& path, std::string_view, WriteFailure* failure) override {
        last_ = path;
        ++writes_;
        if (failure)
            *failure = failure_;
        return false;
    }
    Creation CreateNew(const std::string& path, std::string_view bytes, WriteFailure* failure) override {
        return Write(path, bytes, failure) ? Creation::Created : Creation::Failed;
    }
    bool MakeDirectories(const std::string& path, std::string* reason) override {
        return PlatformFileWriter().MakeDirectories(path, reason);
    }

    int Writes() const { return writes_; }
    const std::string& LastPath() const { return last_; }
    const std::string& Reason() const { return failure_.reason; }

private:
    WriteFailure failure_;
    int writes_ = 0;
    std::string last_;
    ScopedFileWriter scope_;
};

} // namespace kalvoran::test
