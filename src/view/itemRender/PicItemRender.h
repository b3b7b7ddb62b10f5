#pragma once

#include <QObject>
#include <QQmlEngine>

// One page of the look-and-learn view's page column: a picture, or an
// animated picture for a ".gif" path, in a group one page tall that clips it.
class PicItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the look-and-learn view")
    Q_PROPERTY(QString pic READ pic CONSTANT)
    Q_PROPERTY(bool animated READ animated CONSTANT)

public:
    static constexpr double HEIGHT = 1683;

    PicItemRender(QString pic, bool animated, QObject *parent = nullptr);

    // A path whose text after the last "." is "gif" in any letter case.
    static bool isAnimated(const QString &path);

    QString pic() const { return m_pic; }
    bool animated() const { return m_animated; }

private:
    QString m_pic;
    bool m_animated;
};
