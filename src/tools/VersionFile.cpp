/*
 * Turns the version file's bytes into a VersionFile in one streaming pass, tracking the depth to
 * know which direct child of the root is open. A broken bound, an XML error or an empty version
 * yields nothing, not a half-filled result.
 */
#include "tools/VersionFile.h"

#include <QXmlStreamReader>

namespace zv {

std::optional<VersionFile> readVersionFile(const QByteArray &body)
{
    if (body.size() > VERSION_FILE_MAX_BYTES)
        return std::nullopt;
    QXmlStreamReader xml(body);
    VersionFile file;
    // The field whose element is open, and the text gathered for it so far.
    QString *field = nullptr;
    QString text;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > VERSION_FILE_MAX_DEPTH)
                return std::nullopt;
            if (depth == 2) {
                const QStringView name = xml.name();
                if (name == QLatin1String("ver"))
                    field = &file.ver;
                else if (name == QLatin1String("url"))
                    field = &file.url;
                else if (name == QLatin1String("des"))
                    field = &file.des;
                text.clear();
            }
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (field)
                text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // The root is depth 1, so only the field's own end tag brings the depth back to 1; a
            // tag nested in des goes from 3 to 2 and gathering goes on.
            if (--depth == 1 && field) {
                // A blank ver trims to empty, which leaves room for a later one.
                if (field->isEmpty())
                    *field = field == &file.des ? text : text.trimmed();
                field = nullptr;
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError() || file.ver.isEmpty())
        return std::nullopt;
    return file;
}

} // namespace zv
