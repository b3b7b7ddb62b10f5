#pragma once

#include <QObject>
#include <QString>
#include <cmath>
#include <memory>

// Observable fields for shared state and records: one line declares the
// property, its getter, its setter and its change signal. The setter notifies
// synchronously and only when the value changes: records and lists compare by
// identity, everything else by value, with NaN equal to NaN and a null text
// different from an empty one.
namespace zv {

template <typename T>
inline bool sameValue(const T &a, const T &b) { return a == b; }

inline bool sameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline bool sameValue(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

template <typename T>
inline bool sameValue(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return a.get() == b.get();
}

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace zv

// A value field: ZV_FIELD(int, zoomLev, setZoomLev, 3)
#define ZV_FIELD(Type, name, setter, ...)                                              \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                  \
public:                                                                                \
    using name##_t = Type;                                                             \
    Type name() const { return m_##name; }                                             \
    void setter(const name##_t &value)                                                 \
    {                                                                                  \
        if (zv::sameValue(m_##name, value))                                            \
            return;                                                                    \
        m_##name = value;                                                              \
        Q_EMIT name##Changed();                                                        \
    }                                                                                  \
    Q_SIGNAL void name##Changed();                                                     \
                                                                                       \
private:                                                                               \
    Type m_##name{__VA_ARGS__};

// A field that holds a shared record or list: C++ reads and writes the
// shared_ptr, QML reads the object. ZV_RECORD(UserVO, userVO, setUserVO)
#define ZV_RECORD(Type, name, setter)                                                  \
    Q_PROPERTY(Type *name READ name##Object NOTIFY name##Changed)                      \
public:                                                                                \
    std::shared_ptr<Type> name() const { return m_##name; }                            \
    Type *name##Object() const { return m_##name.get(); }                              \
    void setter(const std::shared_ptr<Type> &value)                                    \
    {                                                                                  \
        if (m_##name.get() == value.get())                                             \
            return;                                                                    \
        m_##name = value;                                                              \
        Q_EMIT name##Changed();                                                        \
    }                                                                                  \
    Q_SIGNAL void name##Changed();                                                     \
                                                                                       \
private:                                                                               \
    std::shared_ptr<Type> m_##name;
