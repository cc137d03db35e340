// A host without a QApplication: the module cannot make its windows, so the
// first entry point refuses and creates nothing.
#include "framework/U_Erro.h"
#include "host/U_Library.h"
#include "host/core/U_Datamodule_Library.h"
#include "platform/core/Exceptions.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

// Runs under a main that creates only a QCoreApplication, and checks that DBSync and a window's
// entry point both throw, leaving the module's globals null and the host's connection open.
class TestWithoutApplication : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init() { db = std::make_unique<DbFixture>(); }
    void cleanup() { db.reset(); }

    void theFirstCallRaisesAndCreatesNothing()
    {
        QSqlDatabase host = db->host();
        QString message;
        try {
            DBSync(nullptr, &host, nullptr);
        } catch (const Exception &e) {
            // Without an exception the message stays empty and the comparison below fails.
            message = e.Message();
        }
        QCOMPARE(message, QStringLiteral("O programa principal precisa criar a QApplication antes de chamar o módulo"));
        QVERIFY(!F_Erro);
        QVERIFY(!DataModule_Library);
        QVERIFY_THROWS_EXCEPTION(Exception, Ex_F_MDFe(nullptr, false));
        // Leaving after a refused start must work too, without closing the host's connection.
        LibExit();
        QVERIFY(host.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestWithoutApplication)
#include "tst_withoutapplication.moc"
