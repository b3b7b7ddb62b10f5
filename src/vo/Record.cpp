#include "vo/Record.h"

#include <QThread>
#include <vector>

namespace {

// Records released on one level of the event loop, freed together when the
// loop takes the batch's one deferred delete.
class ReleaseBatch : public QObject
{
public:
    explicit ReleaseBatch(int loopLevel) : m_loopLevel(loopLevel) {}
    ~ReleaseBatch() override;

    int loopLevel() const { return m_loopLevel; }
    void add(QObject *record) { m_records.push_back(record); }

private:
    std::vector<QObject *> m_records;
    int m_loopLevel;
};

ReleaseBatch *g_open = nullptr;

ReleaseBatch::~ReleaseBatch()
{
    if (g_open == this)
        g_open = nullptr;
    // A record freed here may release others: they start a batch of their own.
    const std::vector<QObject *> records = std::move(m_records);
    for (QObject *record : records)
        delete record;
}

} // namespace

void zv::RecordDeleter::operator()(QObject *object) const
{
    if (!object)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) {
        delete object;
        return;
    }
    QThread *thread = QThread::currentThread();
    if (thread != app->thread() || object->thread() != thread) {
        object->deleteLater();
        return;
    }
    // A nested event loop must not free what an outer level released while
    // it still runs: each level has a batch of its own.
    const int level = thread->loopLevel();
    if (!g_open || g_open->loopLevel() != level) {
        g_open = new ReleaseBatch(level);
        g_open->deleteLater();
    }
    g_open->add(object);
}
