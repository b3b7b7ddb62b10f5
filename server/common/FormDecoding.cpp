/*
 * Turns the raw bytes of a form request into name and value pairs or into file parts. decodeForm
 * handles the urlencoded kind, and value and contains search its result; decodeMultipart handles
 * the multipart kind and uses headerParameter both for the boundary and for the names in each
 * part. No state is kept between calls, and malformed input gives fewer entries or an empty result
 * instead of an error.
 */
#include "FormDecoding.h"

#include <QUrl>

namespace zvhttp {

namespace {

QString decodeComponent(QByteArray bytes)
{
    // Plus signs turn into blanks before the escapes are decoded, so an escaped plus survives:
    // "a%2Bb+c" gives "a+b c".
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    const QList<QByteArray> pieces = header.split(';');
    for (QByteArray piece : pieces) {
        piece = piece.trimmed();
        // The name must come in lower case, as only the piece is lowered. Matching at its start
        // keeps "name=" from hitting "filename=". The value is cut from the unlowered piece and
        // keeps its case.
        if (piece.toLower().startsWith(name + '=')) {
            QByteArray v = piece.mid(name.size() + 1).trimmed();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

} // namespace

Variables decodeForm(const QByteArray &encoded)
{
    Variables out;
    if (encoded.isEmpty())
        return out;
    for (const QByteArray &pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first '=' separates: "a=b=c" gives "a" and "b=c".
        const int eq = pair.indexOf('=');
        if (eq < 0)
            out.append({decodeComponent(pair), QString()});
        else
            out.append({decodeComponent(pair.left(eq)), decodeComponent(pair.mid(eq + 1))});
    }
    return out;
}

QString value(const Variables &variables, const QString &name)
{
    // The first of several equal names wins. A missing name and a name sent without '=' both give
    // a null string; contains tells them apart.
    for (const auto &pair : variables)
        if (pair.first == name)
            return pair.second;
    return QString();
}

bool contains(const Variables &variables, const QString &name)
{
    for (const auto &pair : variables)
        if (pair.first == name)
            return true;
    return false;
}

QList<Part> decodeMultipart(const QByteArray &contentType, const QByteArray &body)
{
    QList<Part> parts;
    const QByteArray boundary = headerParameter(contentType, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The line break before the delimiter belongs to the delimiter, not to the data. Searching
        // from headerEnd + 4 also finds it when the part is empty, giving zero bytes.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        Part part;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray header = line.trimmed();
            const QByteArray lower = header.toLower();
            if (lower.startsWith("content-disposition:")) {
                const QByteArray params = header.mid(header.indexOf(':') + 1);
                part.name = QString::fromUtf8(headerParameter(params, "name"));
                part.fileName = QString::fromUtf8(headerParameter(params, "filename"));
            } else if (lower.startsWith("content-type:")) {
                part.contentType = header.mid(header.indexOf(':') + 1).trimmed();
            }
        }
        part.data = body.mid(headerEnd + 4, next - (headerEnd + 4));
        parts.append(part);
        pos = next + 2;
        pos = body.indexOf(delimiter, pos);
    }
    return parts;
}

} // namespace zvhttp
