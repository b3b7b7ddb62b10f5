/*
 * Percent-encodes and decodes text through UTF-8 and builds form bodies with it. Both encoders run
 * through percentEncode() and differ only in the marks they keep. The decoder is all or nothing:
 * at the first malformed escape it returns the whole input unchanged. FormVariables keeps pairs in
 * the order their names were first set.
 */
#include "tools/UriCodec.h"

namespace {

bool isAsciiAlnum(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Keeps the characters that structure an address. "%" is not among them, so encoding twice turns
// "%20" into "%2520".
const QByteArray kUriMarks = QByteArrayLiteral("-_.!~*'();/?:@&=+$,#");
// decodeURI() leaves these escaped, so "%2F" stays distinct from a real "/".
const QByteArray kUriReserved = QByteArrayLiteral(";/?:@&=+$,#");

QByteArray percentEncode(const QString &text, const QByteArray &keep)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    // Worst case: every byte becomes three characters.
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Plain char may be signed; without the cast a byte such as 0xE4 could give a negative
        // index into hex.
        const uchar c = static_cast<uchar>(ch);
        if (isAsciiAlnum(c) || keep.contains(ch)) {
            out.append(ch);
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    return out;
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

int utf8Length(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a character.
    return 0;
}

// The character that a lead byte and its continuation bytes spell, or -1 for
// an overlong form, a surrogate or a value past U+10FFFF. Decoded by hand: a
// UTF-8 conversion would strip a leading U+FEFF and hide a bad sequence
// behind U+FFFD.
char32_t codePointOf(const QByteArray &bytes)
{
    // The smallest value each length may spell, indexed by length: C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const int length = int(bytes.size());
    // Expects 2 to 4 bytes, already checked by decodeURI(). For E4 B8 AD the mask is 0x0F: 4, then
    // 0x138, then 0x4E2D.
    char32_t cp = uchar(bytes[0]) & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        cp = (cp << 6) | (uchar(bytes[k]) & 0x3F);
    if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return char32_t(-1);
    return cp;
}

} // namespace

namespace zv::UriCodec {

QString encodeURI(const QString &text)
{
    return QString::fromLatin1(percentEncode(text, kUriMarks));
}

QByteArray encodeComponent(const QString &text)
{
    // "&", "=" and "+" are escaped here, so a value cannot be mistaken for a separator.
    return percentEncode(text, QByteArrayLiteral("-_.~"));
}

QString decodeURI(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n;) {
        if (text.at(i) != QLatin1Char('%')) {
            out.append(text.at(i));
            ++i;
            continue;
        }
        auto byteAt = [&](int pos) -> int {
            // Both digits must lie inside the text: in "%41" n is 3 and pos 0 just fits.
            if (pos + 2 >= n)
                return -1;
            if (text.at(pos) != QLatin1Char('%'))
                return -1;
            const int hi = hexValue(text.at(pos + 1));
            const int lo = hexValue(text.at(pos + 2));
            if (hi < 0 || lo < 0)
                return -1;
            return hi * 16 + lo;
        };
        const int lead = byteAt(i);
        if (lead < 0)
            return text;
        const int length = utf8Length(static_cast<uchar>(lead));
        if (length == 0)
            return text;
        if (length == 1) {
            const char c = static_cast<char>(lead);
            if (kUriReserved.contains(c))
                out.append(text.mid(i, 3));
            else
                out.append(QLatin1Char(c));
            i += 3;
            continue;
        }
        QByteArray bytes(1, static_cast<char>(lead));
        for (int k = 1; k < length; ++k) {
            // Each escape takes three characters, so continuation byte k starts at i + 3 * k.
            const int next = byteAt(i + 3 * k);
            if (next < 0 || (next & 0xC0) != 0x80)
                return text;
            bytes.append(static_cast<char>(next));
        }
        const char32_t cp = codePointOf(bytes);
        if (cp == char32_t(-1))
            return text;
        // A value above U+FFFF is appended as a surrogate pair.
        out.append(QChar::fromUcs4(cp));
        i += 3 * length;
    }
    return out;
}

} // namespace zv::UriCodec

void FormVariables::set(const QString &name, const QString &value)
{
    // A stored value is never null, so a null from value() means the name is absent.
    const QString v = value.isNull() ? QStringLiteral("") : value;
    for (auto &pair : m_pairs) {
        if (pair.first == name) {
            // Replacing in place keeps the pair's position and each name unique.
            pair.second = v;
            return;
        }
    }
    m_pairs.append({name, v});
}

QString FormVariables::value(const QString &name) const
{
    for (const auto &pair : m_pairs)
        if (pair.first == name)
            return pair.second;
    return QString();
}

bool FormVariables::contains(const QString &name) const
{
    for (const auto &pair : m_pairs)
        if (pair.first == name)
            return true;
    return false;
}

QByteArray FormVariables::encoded() const
{
    QByteArray out;
    for (const auto &pair : m_pairs) {
        // Empty only before the first pair, because every pair adds at least "=".
        if (!out.isEmpty())
            out.append('&');
        out.append(zv::UriCodec::encodeComponent(pair.first));
        out.append('=');
        out.append(zv::UriCodec::encodeComponent(pair.second));
    }
    return out;
}
