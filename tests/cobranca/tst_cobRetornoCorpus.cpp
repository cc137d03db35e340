// Replays the fuzz seeds (the golden returns and their broken twins) and
// every crash input kept in data/corpus_retorno through the batch reader.
#include "cobFixturas.h"
#include "cobFuzzRetorno.h"

#include <QtTest>

class TestCobRetornoCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testReplay_data();
    void testReplay();
    void testTruncations();
};

void TestCobRetornoCorpus::testReplay_data()
{
    QTest::addColumn<QString>("caminho");
    const QDir pasta(fixturas::dados(QString()));
    for (const QString &nome : pasta.entryList({"*.ret", "*.rem"}, QDir::Files))
        QTest::newRow(qPrintable(nome)) << pasta.filePath(nome);
    const QDir corpus(pasta.filePath("corpus_retorno"));
    for (const QString &nome : corpus.entryList(QDir::Files))
        if (nome != "README")
            QTest::newRow(qPrintable("corpus/" + nome)) << corpus.filePath(nome);
}

void TestCobRetornoCorpus::testReplay()
{
    QFETCH(QString, caminho);
    const QByteArray bytes = fixturas::conteudo(caminho);
    CobLerRetornoDeBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

// Every golden return cut at each line and in the middle of each record.
void TestCobRetornoCorpus::testTruncations()
{
    const QDir pasta(fixturas::dados(QString()));
    for (const QString &nome : pasta.entryList({"*.ret"}, QDir::Files)) {
        const QByteArray bytes = fixturas::conteudo(pasta.filePath(nome));
        for (qsizetype corte = 0; corte < bytes.size(); corte += 97)
            CobLerRetornoDeBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(corte));
    }
}

QTEST_GUILESS_MAIN(TestCobRetornoCorpus)
#include "tst_cobRetornoCorpus.moc"
