// The run's output: the merged "Merge.pdf" opened for a user in mode "V"
// and printed otherwise, pages in list order; one stored slip opened or
// printed. A recorder stands in for the desktop.
#include "boleto/core/U_BoletoSaida.h"
#include "platform/core/PrivateTempFolder.h"
#include "support/ShellRecorder.h"
#include "support/DbFixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// Runs ImprimeBoletosGerados and ImprimeBoletoGerado against a new database, temporary folder and
// desktop recorder for each test. Results are read in three places: the returned bool, the
// recorder's lists abertos and impressos, and the page texts of the merged PDF. pagina writes
// single-page PDFs whose file name and printed word are the same, so a page's text tells which
// input it came from. modo plants the employee row that decides between opening and printing.
class TestBoletoSaida : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<QTemporaryDir> dir;
    std::optional<ShellRecorder> shell;

    // The painter is declared after the writer and so is destroyed first, which ends the page
    // before the writer goes. The file is complete only once this function has returned, so
    // callers may use the path at once.
    QString pagina(const QString &texto)
    {
        const QString caminho = dir->filePath(texto + QStringLiteral(".pdf"));
        QPdfWriter writer(caminho);
        QPainter painter(&writer);
        QFont fonte = painter.font();
        fonte.setPointSize(24);
        painter.setFont(fonte);
        painter.drawText(QPointF(500, 1000), texto);
        return caminho;
    }

    // The row is keyed by upper(session_user), the user of the fixture's own connection. It must
    // exist before the call under test.
    void modo(const QVariant &valor)
    {
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("insert into kaldo_rh.funcionario (username, modo_emissao_documento_edoc)"
                                 " values (upper(session_user), :m)"));
        q.bindValue(QStringLiteral(":m"), valor);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        dir = std::make_unique<QTemporaryDir>();
        shell.emplace();
    }
    void cleanup()
    {
        // Torn down in the reverse order of init, so the recorder goes before the folder whose
        // paths it may hold.
        shell.reset();
        dir.reset();
        db.reset();
    }

    void testJuntaEAbreOuImprime_data()
    {
        QTest::addColumn<QVariant>("modoUsuario");  // invalid: no employee row
        QTest::addColumn<bool>("abre");
        QTest::newRow("modo V") << QVariant(QStringLiteral("V")) << true;
        QTest::newRow("modo I") << QVariant(QStringLiteral("I")) << false;
        // A typed null is still a valid QVariant, so this row inserts an employee with a null
        // mode, while QVariant() in the next row inserts no employee.
        QTest::newRow("modo nulo") << QVariant(QMetaType(QMetaType::QString)) << false;
        QTest::newRow("sem funcionario") << QVariant() << false;
    }
    void testJuntaEAbreOuImprime()
    {
        QFETCH(QVariant, modoUsuario);
        QFETCH(bool, abre);
        if (modoUsuario.isValid())
            modo(modoUsuario);
        // By name the order would be PRIMEIRO, SEGUNDO, TERCEIRO, so a merge that sorted its
        // inputs would fail the page checks below.
        const QStringList boletos{pagina(QStringLiteral("TERCEIRO")), pagina(QStringLiteral("PRIMEIRO")),
                                  pagina(QStringLiteral("SEGUNDO"))};
        QVERIFY(ImprimeBoletosGerados(boletos));
        const QString juntado = PrivateTempFolder::FilePath(QStringLiteral("Merge.pdf"));
        // The desktop gets the merged file once, not the three inputs, and the other list must
        // stay empty.
        QCOMPARE(abre ? shell->abertos : shell->impressos, QStringList{juntado});
        QVERIFY((abre ? shell->impressos : shell->abertos).isEmpty());
        const QStringList paginas = PdfPageTexts(juntado);
        QCOMPARE(paginas.size(), 3);
        QVERIFY(paginas.at(0).contains(QStringLiteral("TERCEIRO")));
        QVERIFY(paginas.at(1).contains(QStringLiteral("PRIMEIRO")));
        // QFile::copy does not overwrite, so the copy of the previous data row has to go first.
        QVERIFY(paginas.at(2).contains(QStringLiteral("SEGUNDO")));
        // Left in the build tree for review.
        QFile::remove(QStringLiteral("Merge.pdf"));
        QFile::copy(juntado, QStringLiteral("Merge.pdf"));
    }

    void testFalhaNaJuncao()
    {
        // With mode V a successful merge would open a file, so the empty lists below show that a
        // missing input and an empty list both stop before the desktop.
        modo(QStringLiteral("V"));
        QVERIFY(!ImprimeBoletosGerados({dir->filePath(QStringLiteral("nao-existe.pdf"))}));
        QVERIFY(!ImprimeBoletosGerados({}));
        QVERIFY(shell->abertos.isEmpty() && shell->impressos.isEmpty());
    }

    void testBoletoArmazenado()
    {
        // Nothing is stored yet, so the call must return false.
        QVERIFY(!ImprimeBoletoGerado(1, true));
        QFile f(pagina(QStringLiteral("UNICO")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral(
            "insert into kaldo_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber,"
            " nome_arquivo, boleto_impresso, usuario_criacao, data_criacao) values (1, 1, 'unico.pdf', :b, 'X',"
            " kaldo.sysdate())"));
        q.bindValue(QStringLiteral(":b"), f.readAll());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // Here the second argument chooses, true to open and false to print; no employee row
        // exists in this test.
        QVERIFY(ImprimeBoletoGerado(1, true));
        QVERIFY(ImprimeBoletoGerado(1, false));
        // The file name comes from the column nome_arquivo, not from the name of the PDF whose
        // bytes were stored.
        const QString caminho = PrivateTempFolder::FilePath(QStringLiteral("unico.pdf"));
        QCOMPARE(shell->abertos, QStringList{caminho});
        QCOMPARE(shell->impressos, QStringList{caminho});
    }
};

// Drawing text needs fonts, and so a GUI application object.
QTEST_MAIN(TestBoletoSaida)
#include "tst_boletoSaida.moc"
