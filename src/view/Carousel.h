#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QPointer>
#include <QQmlEngine>
#include <QSizeF>
#include <functional>

class QPropertyAnimation;

// Where the ring puts one child: its top-left corner, its scale about that
// corner, its opacity and its drawing order (z).
class CarouselSlot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its ring")
    Q_PROPERTY(QObject *child READ child CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)
    ZV_FIELD(double, x, setX, 0)
    ZV_FIELD(double, y, setY, 0)
    ZV_FIELD(double, scale, setScale, 1)
    ZV_FIELD(double, opacity, setOpacity, 1)
    ZV_FIELD(int, z, setZ, 0)
public:
    CarouselSlot(QObject *child, int index, QSizeF size, QObject *parent)
        : QObject(parent), m_child(child), m_index(index), m_size(size)
    {
    }
    QObject *child() const { return m_child; }
    int index() const { return m_index; }
    QSizeF size() const { return m_size; }

private:
    QPointer<QObject> m_child;
    int m_index;
    QSizeF m_size;
};

// A ring of children on a flat ellipse seen from the front: the selected
// child stands at the front, full size and opaque; the others stand smaller
// and fainter the further back they are, and are drawn under the nearer ones.
// Selecting a child (a tap, or a sideways drag) turns the ring the shorter
// way round until that child is at the front. Changes of children, size and
// selection are batched into one layout pass on the next turn of the event
// loop; the rotation's steps lay the ring out at once.
class Carousel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    Q_PROPERTY(double currentPosition READ currentPosition WRITE setCurrentPosition NOTIFY currentPositionChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY change)
    Q_PROPERTY(QObject *selectedChild READ selectedChild NOTIFY change)
    Q_PROPERTY(ObjectListModel *slots READ slotsModel CONSTANT)
    // The ring turns: its children are drawn from cached layers meanwhile.
    ZV_FIELD(bool, rotating, setRotating, false)
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)

public:
    // A child's own tap handler; inOpenArea tells whether the tap hit the
    // child's open area. It runs before the ring's tap handling.
    using TapHandler = std::function<void(bool inOpenArea)>;

    explicit Carousel(QSizeF size, QObject *parent = nullptr);
    ~Carousel() override;

    static constexpr double INITIAL_SCALE = 1;
    static constexpr double radianOffset = 1.5707963267948966;
    static constexpr double circleSmooshAmount = 0.05;
    static constexpr double SCALE_FALL_OFF = 70;
    static constexpr double BACK_FADE = 0.7;
    static constexpr int ROTATION_MS_PER_UNIT = 400;
    static constexpr double DRAG_STEP = 20;

    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }

    // Adds a child of the given unscaled size; openArea is the part of it
    // (in its own coordinates) whose tap counts as a tap on the open area.
    void addChild(QObject *child, QSizeF size, QRectF openArea = {}, TapHandler onTap = {});
    int count() const { return static_cast<int>(m_slots.count()); }
    QList<CarouselSlot *> slotList() const { return m_slots.items(); }
    CarouselSlot *slotAt(int index) const { return m_slots.at(index); }
    // The drawing order, back to front.
    QList<int> depthOrder() const;

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    QObject *selectedChild() const { return m_selectedChild; }
    void setSelectedChild(QObject *child);
    double currentPosition() const { return m_currentPosition; }
    void setCurrentPosition(double position);

    double radius() const { return m_radius; }
    double vDis() const { return m_vDis; }
    QPointF maxTP() const { return m_maxTP; }
    // The point of angle a on the ring.
    QPointF pointAt(double angle) const;
    bool isPlaying() const;
    // The last rotation's target and length.
    double rotationTarget() const;
    int rotationDuration() const;

    // Runs the batched commit and layout pass now (it runs by itself on the
    // next turn of the event loop).
    Q_INVOKABLE void flush();

    // A tap at a point of the ring: the front-most child there, if any.
    Q_INVOKABLE void tapAt(double x, double y);
    // A tap on a child: its own handler first, then the ring selects it.
    Q_INVOKABLE void tapChild(int index, bool inOpenArea);
    // The pointer in screen coordinates.
    Q_INVOKABLE void press(double screenX);
    Q_INVOKABLE void move(double screenX);
    Q_INVOKABLE void release();

Q_SIGNALS:
    void change();
    void currentPositionChanged();
    void animationComplete();

private:
    ObjectListModel *slotsModel() { return &m_slots; }
    void schedule();
    void commit();
    void layout();
    void stepSelection(int by);

    struct ChildInfo
    {
        QRectF openArea;
        TapHandler onTap;
    };

    QSizeF m_size;
    ObjectList<CarouselSlot> m_slots;
    QList<ChildInfo> m_info;
    QList<int> m_depth;
    int m_selectedIndex = 0;
    QPointer<QObject> m_selectedChild;
    double m_currentPosition = 0;
    double m_radius = 0;
    QPointF m_maxTP;
    double m_vDis = 0;
    // Child count the fade reference was taken for; -1 for none yet.
    int m_referenceCount = -1;
    bool m_selectedIndexChanged = false;
    bool m_scheduled = false;
    QPropertyAnimation *m_rotation = nullptr;
    bool m_isMouseDown = false;
    bool m_dragged = false;
    double m_preMouseX = 0;
};
