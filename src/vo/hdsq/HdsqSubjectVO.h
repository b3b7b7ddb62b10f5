#pragma once

#include "vo/BaseVO.h"

// One expert subject; key -1 stands for no subject (all, as a filter).
class HdsqSubjectVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, key, setKey, 0)
    ZV_FIELD(QString, value, setValue)
public:
    static constexpr int NONE = -1;
    static inline const QString NONE_VALUE = QStringLiteral("选择学科");

    explicit HdsqSubjectVO(QObject *parent = nullptr) : BaseVO(parent) {}
    HdsqSubjectVO(int key, const QString &value, QObject *parent = nullptr) : BaseVO(parent)
    {
        m_key = key;
        m_value = value;
    }
};
