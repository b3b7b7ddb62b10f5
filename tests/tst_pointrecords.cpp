// A floor's point records are read by their own walk over the reply object;
// they must hold what copyValue, the common rule for records, makes of the
// same object: every field, with null texts, NaN and wrapped integers alike.
#include "vo/PointVO.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QTest>
#include <cmath>

// Runs one JSON object through both readers and compares the results property by property through
// Qt's meta-object, so a property added to PointVO is compared without touching the loop. A row
// demands agreement between the readers and states no expected values of its own.
class PointRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void readerMatchesCopyValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("as the server sends")
            << QByteArray(R"({"floorCode":2,"gameTaskId":0,"icon":"media/points/a.svg","id":2001,)"
                          R"("pointX":353,"pointY":397.5,"positionType":1,"praise":37,"relationshipId":10001,)"
                          R"("title":"东北虎（成体）","type":1,"visit":0})");
        QTest::newRow("nothing") << QByteArray("{}");
        // Padded digits, decimals, exponents, hex, letters and empty text are where two
        // text-to-number conversions could easily part ways.
        QTest::newRow("texts for numbers")
            << QByteArray(R"({"id":"1007","type":" 1 ","praise":"12.9","pointX":"2320","pointY":"abc",)"
                          R"("floorCode":"1e3","visit":"","gameTaskId":"0x10","relationshipId":"-0"})");
        QTest::newRow("other types")
            << QByteArray(R"({"id":true,"title":2024,"icon":null,"type":[1],"praise":{"a":1},"pointX":null,)"
                          R"("pointY":"","visit":false,"positionType":null,"floorCode":"  "})");
        // 4294967297 is 2^32 + 1, which wraps to 1 in 32 bits, while 2147483648 and -2147483649
        // lie one step beyond either end of the int range. The numbers under title and icon test
        // how a number is written out as text.
        QTest::newRow("numbers at the edges")
            << QByteArray(R"({"id":4294967297,"type":2147483648,"praise":-2147483649,"relationshipId":1e300,)"
                          R"("visit":-0.5,"gameTaskId":2147483647.9,"pointX":-0,"pointY":1e-320,)"
                          R"("title":0.1,"icon":1e16})");
        QTest::newRow("some fields, others between them")
            << QByteArray(R"({"icon":"a.svg","iconSize":3,"id":4,"pointY":5.5,"points":[1],"visit":1,"zoom":2})");
        QTest::newRow("texts") << QByteArray(R"({"title":"","icon":"中文/路径 1.svg"})");
        // Keys one letter or one case away from a field's name are no field.
        QTest::newRow("near names")
            << QByteArray(R"({"ID":5,"ix":6,"点位":7,"Type":1,"typo":2,"iconn":"x","tytle":"x","visits":1,)"
                          R"("pointZ":1,"praize":1,"floorcode":1,"gameTaskID":1,"positiontype":1,)"
                          R"("relationshipID":1})");
        QTest::newRow("not a field of the record") << QByteArray(R"({"objectName":"x","id":3})");
    }
    void readerMatchesCopyValue()
    {
        QFETCH(QByteArray, json);
        QJsonParseError error;
        const QJsonObject source = QJsonDocument::fromJson(json, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        PointVO copied;
        copied.copyValue(source);
        const std::shared_ptr<PointVO> read = PointVO::fromReply(source);
        const QMetaObject &meta = PointVO::staticMetaObject;
        // Counting from 0 takes in inherited properties, so QObject's objectName is compared too;
        // the last data row puts that key in the reply.
        for (int i = 0; i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            const QVariant want = property.read(&copied);
            const QVariant got = property.read(read.get());
            const QByteArray where = QByteArray(property.name()) + " of " + json;
            QCOMPARE(got.metaType(), want.metaType());
            // NaN is unequal even to itself, so it needs its own check. The branches below cover
            // two more things that == hides: -0.0 equals 0.0, hence signbit, and a null QString
            // equals an empty one, hence isNull.
            if (want.typeId() == QMetaType::Double && std::isnan(want.toDouble()))
                QVERIFY2(std::isnan(got.toDouble()), where.constData());
            else if (want.typeId() == QMetaType::Double)
                QVERIFY2(std::signbit(got.toDouble()) == std::signbit(want.toDouble()) && got == want,
                         where.constData());
            else if (want.typeId() == QMetaType::QString)
                QVERIFY2(got.toString().isNull() == want.toString().isNull() && got == want, where.constData());
            else
                QVERIFY2(got == want, where.constData());
        }
    }
};

QTEST_GUILESS_MAIN(PointRecordsTest)
#include "tst_pointrecords.moc"
