/*
 * Pairs an expert's id with a name, and supplies the id and label for the choice of none.
 */
#pragma once

#include "vo/BaseVO.h"

// One expert; id -1 stands for no expert.
class HdsqZhuanJiaVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
public:
    static constexpr int NONE = -1;
    static inline const QString NONE_NAME = QStringLiteral("选择专家");

    explicit HdsqZhuanJiaVO(QObject *parent = nullptr) : BaseVO(parent) {}
    HdsqZhuanJiaVO(int id, const QString &name, QObject *parent = nullptr) : BaseVO(parent)
    {
        // Assigned directly, so construction does not go through the setters.
        m_id = id;
        m_name = name;
    }
};
