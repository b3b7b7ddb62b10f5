#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: an application object, as the app has one,
// and the records' deferred deletions run after each input, so that memory
// stays flat over a long campaign.
namespace zvfuzz {

void startApplication();

// Frees what deleteLater queued during the input.
void endInput();

// The input as a byte array over libFuzzer's buffer, without a copy, so that
// a read past its end is caught.
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A property that failed: prints it and aborts, which libFuzzer reports as a
// finding with the input that caused it.
[[noreturn]] void fail(const char *what, const QByteArray &detail = {});

inline void check(bool holds, const char *what, const QByteArray &detail = {})
{
    if (!holds)
        fail(what, detail);
}

} // namespace zvfuzz

// Each target defines LLVMFuzzerTestOneInput; the set-up is shared.
#define ZV_FUZZ_START_APPLICATION                                                                          \
    extern "C" int LLVMFuzzerInitialize(int *, char ***)                                                   \
    {                                                                                                      \
        zvfuzz::startApplication();                                                                        \
        return 0;                                                                                          \
    }
