#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QQmlEngine>

// One picture of an exhibit page, as wide as the page's column. Once loaded
// it is as tall as its proportions ask; a picture that failed to load, or
// has no size, takes no room.
class JpPIcItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the featured view")
    Q_PROPERTY(QString source READ source CONSTANT)
    ZV_FIELD(double, picHeight, setPicHeight, 0)

public:
    explicit JpPIcItemRender(QString source, QObject *parent = nullptr);

    QString source() const { return m_source; }

    // The height that keeps the picture's proportions at width; 0 for a
    // size that is not a picture's (zero, negative, not finite).
    static double heightFor(double width, double sourceWidth, double sourceHeight);

    // The picture has loaded (its source size), or failed (ok false).
    Q_INVOKABLE void loaded(bool ok, double width, double sourceWidth, double sourceHeight);

private:
    QString m_source;
};
