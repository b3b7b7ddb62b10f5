// The URI codec and the form encoder. The input's first byte picks how the
// rest becomes text (UTF-8, or UTF-16 code units, where text with a lone
// surrogate is no valid text and is skipped); then:
//  - decodeURI(encodeURI(s)) == s, and encodeURI writes only its kept
//    characters and %XX escapes;
//  - encodeComponent writes only unreserved characters and %XX escapes, and
//    its escapes spell s's UTF-8;
//  - the form encoder, over pairs cut from s (one per line, name and value
//    split at the first tab), writes one name=value per pair joined by '&',
//    with no raw delimiter inside a name or a value;
//  - decodeURI of any text, escapes malformed or not, does not fail.
#include "FuzzSupport.h"
#include "tools/UriCodec.h"

#include <QStringList>

ZV_FUZZ_START_APPLICATION

namespace {

using zvfuzz::check;

bool isAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Only alphanumerics, the kept marks and well-formed %XX escapes.
bool onlyKeptOrEscaped(const QByteArray &encoded, const char *kept)
{
    const QByteArray marks(kept);
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c == '%') {
            if (i + 2 >= encoded.size() || !isUpperHex(encoded.at(i + 1)) || !isUpperHex(encoded.at(i + 2)))
                return false;
            i += 2;
        } else if (!isAlnum(c) && !marks.contains(c)) {
            return false;
        }
    }
    return true;
}

QString textOf(const QByteArray &input)
{
    if (input.isEmpty())
        return QString();
    const QByteArray rest = input.mid(1);
    if ((input.at(0) & 1) == 0)
        return QString::fromUtf8(rest);
    return QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2);
}

void checkUri(const QString &text)
{
    const QString encoded = zv::UriCodec::encodeURI(text);
    check(onlyKeptOrEscaped(encoded.toLatin1(), "-_.!~*'();/?:@&=+$,#") && encoded == QString::fromLatin1(encoded.toLatin1()),
          "encodeURI wrote a character it must escape", encoded.toUtf8());
    const QString decoded = zv::UriCodec::decodeURI(encoded);
    check(decoded == text, "decodeURI(encodeURI(s)) != s", (text.toUtf8().toHex(' ') + " -> " + decoded.toUtf8().toHex(' ')));
}

void checkComponent(const QString &text)
{
    const QByteArray encoded = zv::UriCodec::encodeComponent(text);
    check(onlyKeptOrEscaped(encoded, "-_.~"), "encodeComponent wrote a reserved character", encoded);
    check(QByteArray::fromPercentEncoding(encoded) == text.toUtf8(), "encodeComponent's escapes lose text", encoded);
}

void checkForm(const QString &text)
{
    FormVariables form;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        form.set(tab < 0 ? line : line.left(tab), tab < 0 ? QString() : line.mid(tab + 1));
    }
    const QByteArray encoded = form.encoded();
    const auto &pairs = form.pairs();
    const QList<QByteArray> pieces = encoded.split('&');
    check(pieces.size() == pairs.size(), "the form's '&' do not separate its pairs", encoded);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QList<QByteArray> sides = pieces.at(i).split('=');
        check(sides.size() == 2, "a pair has no single '='", pieces.at(i));
        for (const QByteArray &side : sides)
            check(onlyKeptOrEscaped(side, "-_.~"), "a raw delimiter inside a name or value", side);
        check(QByteArray::fromPercentEncoding(sides.at(0)) == pairs.at(i).first.toUtf8()
                  && QByteArray::fromPercentEncoding(sides.at(1)) == pairs.at(i).second.toUtf8(),
              "a pair does not decode to itself", pieces.at(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = zvfuzz::bytesOf(data, size);
    // Escapes of every kind, malformed ones included, as raw text.
    const QString raw = QString::fromLatin1(input);
    const QString rawDecoded = zv::UriCodec::decodeURI(raw);
    if (!raw.contains(QLatin1Char('%')))
        check(rawDecoded == raw, "decodeURI changed text without escapes");

    const QString text = textOf(input);
    if (QStringView(text).isValidUtf16()) {
        checkUri(text);
        checkComponent(text);
        checkForm(text);
    }
    zvfuzz::endInput();
    return 0;
}
