// The web host's version file, as it comes over plain HTTP.
#include "FuzzSupport.h"
#include "tools/VersionFile.h"

ZV_FUZZ_START_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using zvfuzz::check;
    // The fuzzer's raw bytes become the whole body, so binary, truncated and empty files are tried
    // too.
    const QByteArray body = zvfuzz::bytesOf(data, size);
    const std::optional<zv::VersionFile> file = zv::readVersionFile(body);
    // An unread body is a valid outcome; only a file that was read must keep the rules below.
    if (file) {
        check(body.size() <= zv::VERSION_FILE_MAX_BYTES, "an over-long version file was read");
        check(!file->ver.isEmpty(), "a version file without a version was read");
        check(file->ver == file->ver.trimmed() && file->url == file->url.trimmed(), "ver or url is not trimmed");
    }
    zvfuzz::endInput();
    return 0;
}
