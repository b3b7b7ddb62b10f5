/*
 * Draws the markers of a points layer as one scene graph node fed from one picture atlas, takes
 * presses on them and presents them to assistive technology. All three uses read drawn(), a cached
 * list in painting order that is rebuilt after the layer signals contentChanged, so what lies on
 * top is also what a press hits and what the accessibility tree finds at a place.
 * updatePaintNode() turns that list into quads and gives them to a painter node under the software
 * renderer or to a textured geometry node under the others. Both nodes take their pictures from
 * atlasImage() and atlasSlot(), which must agree on the layout.
 */
#include "view/MapMarkersItem.h"
#include "view/Accessibility.h"

#include "tools/InstanceManager.h"
#include "view/MapPointsLayer.h"
#include "view/itemRender/MapPointItemRender.h"
#include "vo/PointVO.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Device pixels of clear space around each picture of the atlas, so that a
// smoothly scaled picture never takes in its neighbour's edge.
constexpr int ATLAS_GAP = 2;

// One picture of the atlas, in device pixels.
QSize slotSize(qreal dpr)
{
    // Rounded up to whole pixels so that no picture is cut: a side of 50 units at a ratio of 1.25
    // is 62.5, which takes 63 pixels.
    return QSize(static_cast<int>(std::ceil(MapMarkersItem::PICTURE_WIDTH * dpr)),
                 static_cast<int>(std::ceil(MapMarkersItem::PICTURE_HEIGHT * dpr)));
}

// What one drawn marker needs: where, and which picture.
struct Quad
{
    // In the item's own coordinates; the node's transform does the rest.
    QRectF target;
    // Index into MapPointItemRender::pictureNames(), never negative, because drawn() leaves out
    // markers without a slot.
    int slot;
};

std::vector<Quad> quadsOf(const std::vector<MapPointItemRender *> &drawn)
{
    // Positions and slots are copied out of the markers, so the nodes keep no pointer to a marker
    // that may change or be deleted before the frame is rendered.
    std::vector<Quad> quads;
    quads.reserve(drawn.size());
    for (const MapPointItemRender *marker : drawn)
        quads.push_back({MapMarkersItem::pictureRect(marker), marker->pictureSlot()});
    return quads;
}

// The software renderer paints the markers with a painter, in one node.
class PaintedMarkers : public QSGRenderNode
{
public:
    explicit PaintedMarkers(QQuickWindow *window) : m_window(window) {}

    void setContent(std::vector<Quad> quads, qreal dpr, const QRectF &bounds)
    {
        m_quads = std::move(quads);
        m_bounds = bounds;
        // The atlas depends on the pixel ratio alone, so new content at the same ratio keeps the
        // image.
        if (m_atlas.isNull() || dpr != m_dpr) {
            m_dpr = dpr;
            m_atlas = MapMarkersItem::atlasImage(dpr);
        }
    }

    void render(const RenderState *state) override
    {
        // The painter belongs to the frame being rendered, so it is asked for in each call and not
        // kept.
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        // The clip is in window pixels: set before the item's transform.
        const QRegion *clip = state->clipRegion();
        // A missing or empty region is taken as no clip, and then the painter's viewport bounds
        // the test further down.
        const bool clipped = clip && !clip->isEmpty();
        if (clipped)
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        // The painter knows nothing of the item's place in the scene, so the node's matrix and
        // inherited opacity are handed to it here.
        const QTransform transform = matrix()->toTransform();
        painter->setTransform(transform);
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Markers outside the painted area cost a rectangle test only.
        const QRectF area = transform.inverted().mapRect(QRectF(clipped ? clip->boundingRect() : painter->viewport()));
        for (const Quad &quad : m_quads) {
            if (quad.target.intersects(area))
                painter->drawImage(quad.target, m_atlas, MapMarkersItem::atlasSlot(quad.slot, m_dpr));
        }
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_bounds; }

private:
    QQuickWindow *m_window;
    QRectF m_bounds;
    std::vector<Quad> m_quads;
    QImage m_atlas;
    qreal m_dpr = 0;
};

// Other renderers draw every marker as quads of one geometry and one texture.
class GeometryMarkers : public QSGGeometryNode
{
public:
    // Geometry and material are members, so the node gets no ownership flags; with them its
    // destructor would delete what it does not hold on the heap. The pixel ratio is fixed for the
    // node's life.
    explicit GeometryMarkers(QQuickWindow *window, qreal dpr)
        : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0), m_dpr(dpr)
    {
        const QImage atlas = MapMarkersItem::atlasImage(dpr);
        m_atlasSize = atlas.size();
        m_texture.reset(window->createTextureFromImage(atlas));
        m_texture->setFiltering(QSGTexture::Linear);
        // The material only borrows the texture; m_texture keeps it alive as long as the node.
        m_material.setTexture(m_texture.get());
        m_material.setFiltering(QSGTexture::Linear);
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&m_geometry);
        setMaterial(&m_material);
    }

    qreal dpr() const { return m_dpr; }

    void setContent(const std::vector<Quad> &quads)
    {
        // Indices are 16 bits: far more quads than a floor holds.
        const int count = std::min(static_cast<int>(quads.size()), 65536 / 4);
        // Buffers are reallocated only when the number of quads changes; their contents are
        // rewritten below in either case.
        if (m_geometry.vertexCount() != count * 4)
            m_geometry.allocate(count * 4, count * 6);
        QSGGeometry::TexturedPoint2D *v = m_geometry.vertexDataAsTexturedPoint2D();
        quint16 *index = m_geometry.indexDataAsUShort();
        const float w = static_cast<float>(m_atlasSize.width());
        const float h = static_cast<float>(m_atlasSize.height());
        for (int i = 0; i < count; ++i) {
            const QRectF &t = quads[size_t(i)].target;
            const QRectF s = MapMarkersItem::atlasSlot(quads[size_t(i)].slot, m_dpr);
            // Texture coordinates run from 0 to 1 across the atlas, so the slot's pixels are
            // divided by the atlas size.
            const float l = float(s.left()) / w, r = float(s.right()) / w;
            const float top = float(s.top()) / h, bottom = float(s.bottom()) / h;
            v[i * 4 + 0].set(float(t.left()), float(t.top()), l, top);
            v[i * 4 + 1].set(float(t.right()), float(t.top()), r, top);
            v[i * 4 + 2].set(float(t.left()), float(t.bottom()), l, bottom);
            v[i * 4 + 3].set(float(t.right()), float(t.bottom()), r, bottom);
            const auto first = static_cast<quint16>(i * 4);
            // Two triangles share the edge from top right to bottom left. For quad 1 the corners
            // are 4 to 7 and the indices 4, 5, 6 and 5, 7, 6.
            const quint16 corners[6] = {first, quint16(first + 1), quint16(first + 2),
                                        quint16(first + 1), quint16(first + 3), quint16(first + 2)};
            std::copy(std::begin(corners), std::end(corners), index + i * 6);
        }
        // Without this mark the renderer would go on drawing the vertices it already has.
        markDirty(QSGNode::DirtyGeometry);
    }

private:
    QSGGeometry m_geometry;
    QSGTextureMaterial m_material;
    std::unique_ptr<QSGTexture> m_texture;
    QSize m_atlasSize;
    qreal m_dpr;
};

// --- Accessibility

// A rectangle of an item, in screen pixels, through every transform above it.
QRect screenRect(const QQuickItem *item, const QRectF &local)
{
    if (!item->window())
        return QRect();
    // All four corners are mapped because a rotation above the item can make any of them the
    // outermost; the result is the upright box around them.
    const QPointF a = item->mapToGlobal(local.topLeft());
    const QPointF b = item->mapToGlobal(local.topRight());
    const QPointF c = item->mapToGlobal(local.bottomLeft());
    const QPointF d = item->mapToGlobal(local.bottomRight());
    const qreal left = std::min({a.x(), b.x(), c.x(), d.x()});
    const qreal right = std::max({a.x(), b.x(), c.x(), d.x()});
    const qreal top = std::min({a.y(), b.y(), c.y(), d.y()});
    const qreal bottom = std::max({a.y(), b.y(), c.y(), d.y()});
    // Rounds outwards, so 10.2 to 20.7 becomes 10 to 21 and the box never cuts the picture.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).toAlignedRect();
}

// One shown marker: a button named by its point's title; pressing it does
// what a tap does.
class MarkerAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MarkerAccessible(MapMarkersItem *item, MapPointItemRender *marker) : m_item(item), m_marker(marker) {}

    bool isValid() const override { return m_item && m_marker; }
    // MarkersAccessible::indexOfChild() finds a child by this object, so it has to be the marker
    // itself.
    QObject *object() const override { return m_marker; }
    QWindow *window() const override { return m_item ? m_item->window() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_item ? QAccessible::queryAccessibleInterface(m_item.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        // Only the name is given; other kinds of text, and a marker without point information,
        // yield an empty string.
        if (kind != QAccessible::Name || !m_marker || !m_marker->pointInfo())
            return QString();
        return m_marker->pointInfo()->title();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return isValid() ? screenRect(m_item, MapMarkersItem::pictureRect(m_marker)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // The marker can outlast its turn in drawn() while a client still holds this interface, so
        // the layer and filter flags are checked again here.
        const bool shown = isValid() && m_item->isVisible() && m_marker->onLayer() && m_marker->filterShown();
        state.invisible = !shown;
        if (shown && m_item->window()) {
            // Compared in scene coordinates, where the window's area starts at 0, 0.
            const QRectF onScene = m_item->mapRectToScene(MapMarkersItem::pictureRect(m_marker));
            state.offscreen = !onScene.intersects(QRectF(QPointF(0, 0), m_item->window()->size()));
            // Under a panel or the menu drawer a marker is not showing.
            if (zv::accessibility::isCovered(m_item, onScene))
                state.invisible = state.offscreen = true;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Clients reach the press action only through this cast; a null answer means the interface
        // is not supported.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && m_marker)
            m_marker->pressHandler();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Weak pointers, because assistive technology may keep the interface after the item or the
    // marker is gone; isValid() then turns false.
    QPointer<MapMarkersItem> m_item;
    QPointer<MapPointItemRender> m_marker;
};

// The markers item: a group whose children are the markers drawn.
class MarkersAccessible : public QAccessibleInterface
{
public:
    explicit MarkersAccessible(MapMarkersItem *item) : m_item(item) {}
    ~MarkersAccessible() override
    {
        // The children were registered by child() and are known to the accessibility cache by id,
        // so they are deleted through it together with their parent.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return m_item; }
    QObject *object() const override { return m_item; }
    QWindow *window() const override { return m_item ? m_item->window() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        if (!m_item)
            return nullptr;
        // The nearest item above that is in the accessibility tree, or the window.
        for (QQuickItem *above = m_item->parentItem(); above; above = above->parentItem()) {
            if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(above))
                return face;
        }
        return m_item->window() ? QAccessible::queryAccessibleInterface(m_item->window()) : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (!m_item || index < 0 || size_t(index) >= m_item->drawn().size())
            return nullptr;
        MapPointItemRender *marker = m_item->drawn()[size_t(index)];
        // An unknown marker gives id 0, which fails the test. A known id whose interface has been
        // deleted meanwhile falls through too, and a new interface takes its place in the hash.
        if (const QAccessible::Id id = m_children.value(marker)) {
            if (QAccessibleInterface *face = QAccessible::accessibleInterface(id))
                return face;
        }
        auto *face = new MarkerAccessible(m_item, marker);
        m_children.insert(marker, QAccessible::registerAccessibleInterface(face));
        return face;
    }
    int childCount() const override { return m_item ? int(m_item->drawn().size()) : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!m_item || !child)
            return -1;
        const auto &drawn = m_item->drawn();
        // Compares addresses only. A child whose object is gone returns null, is not found and
        // gives -1.
        const auto it = std::find(drawn.begin(), drawn.end(), child->object());
        return it == drawn.end() ? -1 : int(it - drawn.begin());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!m_item || !m_item->window())
            return nullptr;
        MapPointItemRender *marker = m_item->markerAt(m_item->mapFromGlobal(QPointF(x, y)));
        if (!marker)
            return nullptr;
        const auto &drawn = m_item->drawn();
        // markerAt() searches this same list, so the marker is found and the index is valid.
        return child(int(std::find(drawn.begin(), drawn.end(), marker) - drawn.begin()));
    }

    QString text(QAccessible::Text) const override { return QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return m_item ? screenRect(m_item, QRectF(0, 0, m_item->width(), m_item->height())) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_item || !m_item->isVisible();
        return state;
    }

private:
    QPointer<MapMarkersItem> m_item;
    // Filled on demand by child(), which is const. The keys serve only for lookup and are not
    // dereferenced.
    mutable QHash<const QObject *, QAccessible::Id> m_children;
};

QAccessibleInterface *markersAccessibleFactory(const QString &className, QObject *object)
{
    // Qt offers the class names of an object to the installed factories; a null answer leaves the
    // object to the others.
    if (className == QLatin1String(MapMarkersItem::staticMetaObject.className()))
        return new MarkersAccessible(static_cast<MapMarkersItem *>(object));
    return nullptr;
}

} // namespace

MapMarkersItem::MapMarkersItem(QQuickItem *parent) : QQuickItem(parent)
{
    // A static initialiser runs once per process, so many items still install a single factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(markersAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Without this flag the scene graph does not call updatePaintNode(), and without the accepted
    // button no press is delivered here.
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
}

MapMarkersItem::~MapMarkersItem() = default;

void MapMarkersItem::setPointsLayer(MapPointsLayer *layer)
{
    if (m_layer == layer)
        return;
    // The old layer is unhooked first, or its changes would go on marking this item's list as
    // stale.
    if (m_watch)
        disconnect(m_watch);
    m_layer = layer;
    if (layer)
        m_watch = connect(layer, &MapPointsLayer::contentChanged, this, &MapMarkersItem::layerContentChanged);
    // Runs for a null layer too, which empties the list and clears the markers from the screen.
    layerContentChanged();
    Q_EMIT pointsLayerChanged();
}

void MapMarkersItem::layerContentChanged()
{
    // Comes before the accessibility event, whose receivers may ask for the children at once and
    // must get the new list.
    m_drawnDirty = true;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

const std::vector<MapPointItemRender *> &MapMarkersItem::drawn() const
{
    // The list holds plain pointers and remembers the flags as they were, so the layer has to
    // signal contentChanged whenever a marker goes or its visibility, picture or bubble changes.
    // When updatePaintNode() calls this from a render thread, the GUI thread is blocked, so no
    // lock is needed.
    if (!m_drawnDirty)
        return m_drawn;
    m_drawnDirty = false;
    m_drawn.clear();
    if (!m_layer)
        return m_drawn;
    MapPointItemRender *open = nullptr;
    for (MapLayerItem *item : m_layer->layerItems()) {
        // The check makes the cast below valid, as the layer holds items of other kinds too.
        if (!item->isPointMarker())
            continue;
        auto *marker = static_cast<MapPointItemRender *>(item);
        // A negative slot means there is no picture, and atlasSlot() would place it outside the
        // atlas.
        if (!marker->onLayer() || !marker->filterShown() || marker->pictureSlot() < 0)
            continue;
        // The marker of the open bubble stands over its neighbours.
        if (marker->tipShown() && !open)
            open = marker;
        else
            m_drawn.push_back(marker);
    }
    // With A, B and C on the layer and B's bubble open, the order is A, C, B. Should several
    // bubbles be open, only the first marker is moved to the end.
    if (open)
        m_drawn.push_back(open);
    return m_drawn;
}

QRectF MapMarkersItem::pictureRect(const MapPointItemRender *marker)
{
    // TIP_X and TIP_Y say which spot of the picture lies on the marker's position: were they 20
    // and 50, a marker at 300, 200 would have its picture start at 280, 150. Drawing, presses and
    // accessibility share this rectangle.
    return QRectF(marker->markerX() - TIP_X, marker->markerY() - TIP_Y, PICTURE_WIDTH, PICTURE_HEIGHT);
}

MapPointItemRender *MapMarkersItem::markerAt(const QPointF &point) const
{
    const auto &markers = drawn();
    // Searched from the end, because the marker painted last is the one on top.
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        if (pictureRect(*it).contains(point))
            return *it;
    }
    return nullptr;
}

bool MapMarkersItem::contains(const QPointF &point) const
{
    // Qt asks this before it delivers a press, so the gaps between markers let it through to the
    // items below.
    return markerAt(point) != nullptr;
}

void MapMarkersItem::mousePressEvent(QMouseEvent *event)
{
    // The marker acts on the press itself: once the event is ignored, its release does not come to
    // this item.
    if (MapPointItemRender *marker = markerAt(event->position()))
        marker->pressHandler();
    // The map under the marker takes the press too, so that a drag pans.
    event->ignore();
}

void MapMarkersItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemVisibleHasChanged && QAccessible::isActive()) {
        QAccessibleEvent shown(this, value.boolValue ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&shown);
    }
    QQuickItem::itemChange(change, value);
}

QImage MapMarkersItem::atlasImage(qreal devicePixelRatio)
{
    // Made once per pixel ratio: the pictures do not change while the app
    // runs. A threaded render loop asks from its own thread.
    static QMutex lock;
    // Held while the atlas is made, so a second thread waits for the finished image and does not
    // read the hash while it is written.
    const QMutexLocker locked(&lock);
    static QHash<qreal, QImage> made;
    if (const auto it = made.constFind(devicePixelRatio); it != made.constEnd())
        return *it;
    const QStringList &names = MapPointItemRender::pictureNames();
    const QSize slot = slotSize(devicePixelRatio);
    // Each picture takes its slot plus a gap on either side: three slots 63 pixels wide need 3 *
    // (63 + 4) = 201.
    QImage atlas(int(names.size()) * (slot.width() + 2 * ATLAS_GAP), slot.height() + 2 * ATLAS_GAP,
                 QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    QPainter painter(&atlas);
    for (int i = 0; i < names.size(); ++i) {
        QString path = IM::picture(names.at(i));
        // Image readers know resources by the form ":/path", so "qrc:/a.png" loses its first three
        // characters.
        if (path.startsWith(QLatin1String("qrc:")))
            path.remove(0, 3);
        QImageReader reader(path);
        reader.setScaledSize(slot);
        const QImage picture = reader.read();
        // An unreadable picture leaves its slot transparent and the other slots in place. The
        // atlas is stored all the same, so the read is not tried again for this ratio.
        if (picture.isNull())
            qWarning("MapMarkersItem: cannot read %s: %s", qPrintable(path), qPrintable(reader.errorString()));
        else
            painter.drawImage(atlasSlot(i, devicePixelRatio).topLeft(), picture);
    }
    // Painting ends before the image is copied into the hash.
    painter.end();
    made.insert(devicePixelRatio, atlas);
    return atlas;
}

QRectF MapMarkersItem::atlasSlot(int slot, qreal devicePixelRatio)
{
    const QSize size = slotSize(devicePixelRatio);
    // With slots 63 wide, slot 1 starts at 2 + 67 = 69 and ends at 132; slot 2 starts at 136,
    // which leaves two gaps between them.
    return QRectF(ATLAS_GAP + slot * (size.width() + 2 * ATLAS_GAP), ATLAS_GAP, size.width(), size.height());
}

QSGNode *MapMarkersItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *win = window();
    if (!win)
        return oldNode;
    const qreal dpr = win->effectiveDevicePixelRatio();
    const std::vector<Quad> quads = quadsOf(drawn());
    if (win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // The cast relies on the renderer staying the same, so that an old node is one this branch
        // made.
        auto *node = static_cast<PaintedMarkers *>(oldNode);
        if (!node)
            node = new PaintedMarkers(win);
        node->setContent(quads, dpr, boundingRect());
        // The new quads are unknown to the scene graph until the node is marked, and it would not
        // repaint them.
        node->markDirty(QSGNode::DirtyMaterial);
        return node;
    }
    auto *node = static_cast<GeometryMarkers *>(oldNode);
    // The texture and its slots were made for the old ratio, so a window moved to another screen
    // needs a new node.
    if (node && node->dpr() != dpr) {
        delete node;
        node = nullptr;
    }
    if (!node)
        node = new GeometryMarkers(win, dpr);
    node->setContent(quads);
    return node;
}
