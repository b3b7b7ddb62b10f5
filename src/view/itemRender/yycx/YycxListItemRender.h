#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

class YycxVO;
Q_MOC_INCLUDE("vo/YycxVO.h")

// A row of the booking menu: a film or activity, whose title and pictures
// open the booking detail, or one of the user's bookings, which shows its
// state stamp and, until it has begun, the cancel control.
class YycxListItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the booking menu")
    Q_PROPERTY(YycxVO *yycxVO READ yycxVOObject CONSTANT)
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(bool isBooking READ isBooking CONSTANT)
    // The state stamps of a booking and its cancel control.
    ZV_FIELD(bool, ended, setEnded, false)
    ZV_FIELD(bool, inProgress, setInProgress, false)
    ZV_FIELD(bool, notStarted, setNotStarted, false)
    ZV_FIELD(bool, cancelShown, setCancelShown, false)

public:
    YycxListItemRender(std::shared_ptr<YycxVO> record, QObject *parent);

    std::shared_ptr<YycxVO> yycxVO() const { return m_record; }
    YycxVO *yycxVOObject() const { return m_record.get(); }
    QString picture() const;
    bool isBooking() const;

    // Reads the stamps again at now.
    void updateState();

    // The title or a picture: opens the detail (not for a booking).
    Q_INVOKABLE void openHandler();
    // The cancel control: asks first, then cancels the booking.
    Q_INVOKABLE void cancelHandler();

    static inline const QString CANCEL_ASK = QStringLiteral("您确定取消该预约？");

Q_SIGNALS:
    // The booking was cancelled: the menu takes the row away.
    void cancelled();

private:
    std::shared_ptr<YycxVO> m_record;
};
