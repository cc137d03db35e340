// The manual NFS-e key dialog against a second database standing in for
// the e-document manager's own ("TspdNFSe"), reached through the dialog's
// own connection as the deployment settings name it: the refused input, the
// update of the rejected records of the RPS number only (a quote in the key
// stored as typed), a dead connection or a failed update told in the
// dialog's own words, and the dialog shown by the send.
#include "NFSeFixtura.h"

#include "edoc/U_eDocSetaChaveNFSe.h"
#include "platform/EventGuard.h"
#include "support/ScopedSetting.h"

#include <QLineEdit>
#include <utility>

using namespace NFSeFixtura;

class TestSetaChaveNFSe : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> manager;  // the manager's database
    std::unique_ptr<ScopedSetting> driver, banco, usuario;

    QString registros()
    {
        return manager
            ->column(QStringLiteral("select concat_ws('|', nrps, situacao, coalesce(nprotocolo, '-'), coalesce(dtautorizacao::text,"
                                    " '-'), coalesce(nnota, '-'), coalesce(codverificacao, 'null')) from \"TspdNFSe\" order by id"))
            .join(QLatin1Char('\n'));
    }

    // OK on the dialog with the key of note 7: the database failure it
    // raises, its message and its full text (the message, then the cause).
    static std::pair<QString, QString> falhaAoConfirmar(TF_eDocSetaChaveNFSe &d)
    {
        d.edNFSe->setText(QStringLiteral("7"));
        d.edChave->setText(QStringLiteral("ABCD-XYZW"));
        try {
            d.B_OKClick();
        } catch (const EDatabaseError &e) {
            return {e.Message(), e.FullText()};
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        manager = std::make_unique<DbFixture>();
        manager->exec(QStringLiteral(
            "create table \"TspdNFSe\" (id integer primary key, nrps text, situacao text, nprotocolo text,"
            " dtautorizacao date, nnota text, codverificacao text);"
            "insert into \"TspdNFSe\" values"
            " (1, '7', 'REJEITADA', null, null, null, 'X'),"
            " (2, '7', 'ENVIADA', 'OLD_1', date '2026-01-02', '7', 'V1'),"
            " (3, '8', 'REJEITADA', null, null, null, 'X');"));
        driver = std::make_unique<ScopedSetting>(QStringLiteral("EdocNFSeDriver"), QByteArray("QPSQL"));
        banco = std::make_unique<ScopedSetting>(QStringLiteral("EdocNFSeBanco"), manager->serverUri().toUtf8());
        usuario = std::make_unique<ScopedSetting>(QStringLiteral("EdocNFSeUsuario"), manager->userName().toUtf8());
        DefineRelogioChaveNFSe([] { return QDate(2026, 11, 5); });
    }
    void cleanup()
    {
        DefineRelogioChaveNFSe({});
        usuario.reset();
        banco.reset();
        driver.reset();
        manager.reset();
    }

    void aShortKeyOrNoRpsIsRefused_data()
    {
        QTest::addColumn<QString>("nrps");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensagem");
        const QString curta = QStringLiteral("A chave informada tem menos de 8 letras! A chave da nota é composta por 8 "
                                             "letras separadas por um hifen, por exemplo: ABCD-XYZW");
        QTest::newRow("seven characters") << "7" << "ABCDXYZ" << curta;
        QTest::newRow("three letters") << "7" << "ABC" << curta;
        QTest::newRow("no key") << "7" << "" << "Informe a chave!";
        QTest::newRow("blanks only") << "7" << "         " << "Informe a chave!";
        QTest::newRow("no rps number") << "" << "ABCD-XYZW" << "Informe a chave!";
    }
    void aShortKeyOrNoRpsIsRefused()
    {
        QFETCH(QString, nrps);
        QFETCH(QString, chave);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        const QString antes = registros();
        TF_eDocSetaChaveNFSe *d = TForm::Create<TF_eDocSetaChaveNFSe>();
        d->edNFSe->setText(nrps);
        d->edChave->setText(chave);
        dialogs.answerMessage();
        Guarded([&] { d->B_OKClick(); });
        QCOMPARE(dialogs.texts(), QStringList{mensagem});
        QVERIFY(!d->Database1.Connected());
        d->Free();
        QCOMPARE(registros(), antes);
    }

    void theKeyGoesToTheRejectedRecordsOfTheRps()
    {
        ScriptedDialogs dialogs;
        TF_eDocSetaChaveNFSe *d = TForm::Create<TF_eDocSetaChaveNFSe>();
        QCOMPARE(d->windowTitle(), QStringLiteral("Informe Chave NFSe"));
        QVERIFY(!d->edNFSe->isEnabled());
        d->edNFSe->setText(QStringLiteral("7"));
        d->edChave->setText(QStringLiteral("AB'D-XYZW"));
        dialogs.answerMessage();
        d->B_OKClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Ok, chave aplicada!")});
        d->Free();
        QCOMPARE(registros(), QStringLiteral("7|ENVIADA|AB'D-XYZW_05/11/2026 00:00:00_1_2705101|2026-11-05|7|\n"
                                             "7|ENVIADA|OLD_1|2026-01-02|7|V1\n"
                                             "8|REJEITADA|-|-|-|X"));
    }

    // A database that cannot be reached (a server that refuses, an ODBC
    // data source nobody set up) reads as the dialog's own message; the
    // driver's text stays in the error's technical text.
    void aDeadConnectionFailsClearlyAndTheDialogStays_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QByteArray>("banco");
        QTest::newRow("server refuses") << QByteArray("QPSQL")
                                        << FakePeer::RefusedUrl()
                                               .toString()
                                               .replace(QStringLiteral("http://"), QStringLiteral("postgresql://"))
                                               .toUtf8();
        QTest::newRow("no ODBC data source") << QByteArray() << QByteArray();
    }
    void aDeadConnectionFailsClearlyAndTheDialogStays()
    {
        QFETCH(QByteArray, driver);
        QFETCH(QByteArray, banco);
        ScopedSetting outroDriver(QStringLiteral("EdocNFSeDriver"), driver);
        ScopedSetting morto(QStringLiteral("EdocNFSeBanco"), banco);
        ScriptedDialogs dialogs;
        TF_eDocSetaChaveNFSe *d = TForm::Create<TF_eDocSetaChaveNFSe>();
        const auto [mensagem, tecnico] = falhaAoConfirmar(*d);
        QCOMPARE(mensagem, QStringLiteral("Não foi possível conectar ao banco de dados do Manager eDoc para gravar a "
                                          "chave. Verifique as configurações EdocNFSe da instalação."));
        QVERIFY2(tecnico.startsWith(mensagem + QLatin1Char('\n')) && tecnico.size() > mensagem.size() + 1,
                 qPrintable(tecnico));
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(d->ModalResult(), int(mrNone));
        d->Free();
        QCOMPARE(registros().section(QLatin1Char('\n'), 0, 0), QStringLiteral("7|REJEITADA|-|-|-|X"));
    }

    // A table the manager's database does not hold: the update's failure
    // reads as the dialog's own message too.
    void aFailedUpdateFailsClearly()
    {
        manager->exec(QStringLiteral("alter table \"TspdNFSe\" rename to \"TspdNFSeAntiga\""));
        ScriptedDialogs dialogs;
        TF_eDocSetaChaveNFSe *d = TForm::Create<TF_eDocSetaChaveNFSe>();
        const auto [mensagem, tecnico] = falhaAoConfirmar(*d);
        QCOMPARE(mensagem, QStringLiteral("Não foi possível gravar a chave no banco de dados do Manager eDoc."));
        QVERIFY2(tecnico.startsWith(mensagem + QLatin1Char('\n')) && tecnico.size() > mensagem.size() + 1,
                 qPrintable(tecnico));
        QVERIFY(dialogs.texts().isEmpty());
        d->Free();
    }

    void theSendShowsTheDialogWithTheNotesRps()
    {
        AmbienteNFSe a;
        a.nota(6001, 7, 1);
        QString mostrado;
        LimpaClausulaIn(kChave);
        InsereClausulaIn(kChave, 6001);
        Console c;
        a.dialogs.answerModal([&](QWidget &w) {
            a.dialogs.answerModal([&](QWidget &dw) {
                auto &d = static_cast<TF_eDocSetaChaveNFSe &>(dw);
                mostrado = d.edNFSe->text();
                return int(mrCancel);
            });
            static_cast<TF_eDoc &>(w).btnEnviaClick();
            return int(mrOk);
        });
        c->gerenciarNFSe(kChave);
        QCOMPARE(mostrado, QStringLiteral("7"));
        QCOMPARE(a.situacao(6001), QStringLiteral("A"));
    }
};

QTEST_MAIN(TestSetaChaveNFSe)
#include "tst_setachavenfse.moc"
