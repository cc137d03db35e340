// The documents a manifest carries, without their windows: the checks of a
// row, the duplicate query, the filling from a CT-e or NF-e, the totals,
// the import of load lists and trips and the removal of such a group.
#include "MdfeCadastros.h"
#include "DocumentosCadastros.h"
#include "MdfeDetalheCadastros.h"
#include "mdfe/core/DocumentosMDFe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TField.h"

#include <QTest>

using namespace DocumentosMDFe;

namespace {

// Pads the number to 42 digits behind the prefix 35, which gives the 44 characters an access key
// needs: chave(50) is 35, then 40 zeros, then 50. Equal numbers give equal keys, so the tests can
// name a fixture document by its number.
QString chave(int n)
{
    return QStringLiteral("35") + QString::number(n).rightJustified(42, QLatin1Char('0'));
}

// These texts are compared character by character, so a changed accent, blank or full stop in the
// refusal breaks the test.
const QString kMunicipio = QStringLiteral("ATENÇÃO! É necessário informar o Município Descarregamento, por favor verifique.");
const QString kChave = QStringLiteral("ATENÇÃO! É necessário informar a Chave de Acesso, por favor verifique.");
const QString kChave44 =
    QStringLiteral("ATENÇÃO! É necessário informar uma Chave de Acesso com 44 caracteres, por favor verifique.");
const QString kValor = QStringLiteral("ATENÇÃO! É necessário informar o Valor Total da Mercadoria, por favor verifique.");
const QString kDocumento = QStringLiteral("Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.");

} // namespace

// Each run, that is each test function or each row of its data table, gets a new fixture from
// init(). Rows inserted by one case are therefore not seen by the next, and the expected counts
// can be absolute numbers.
class TestMDFeDocumentos : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    int contar(const QString &sql) { return db->scalar(sql).toInt(); }
    int documentos(qlonglong id = 1)
    {
        return contar(QStringLiteral("select count(*) from kaldo_fis.mdfe_documento where id_mdfe = %1").arg(id));
    }
    // Lists the drivers' entity ids in row order, for example "102,101". With no drivers
    // string_agg gives NULL, which becomes an empty string, so comparing with QString() means "no
    // drivers".
    QString motoristas(qlonglong id = 1)
    {
        return db->scalar(QStringLiteral("select string_agg(id_entidade::text, ',' order by id_mdfe_motorista)"
                                         " from kaldo_fis.mdfe_motorista where id_mdfe = %1").arg(id)).toString();
    }
    // Writes straight to the table of manifest 1 without running VerificarDocumento, so a test can
    // set up any prior state. Both strings are spliced in as SQL: text values bring their own
    // quotes, and neither string may contain a % marker followed by a digit.
    void documentoManual(int tipo, const QString &colunas, const QString &valores)
    {
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, %1) values (1, %2, %3)")
                     .arg(colunas).arg(tipo).arg(valores));
    }

    // Baseline row that passes the checks of its tab. A test then spoils one field, so a refusal
    // can only come from that field.
    static TDocumento valido(int tipo)
    {
        TDocumento d;
        d.idMdfe = 1;
        d.modeloTipo = tipo;
        d.municipioDescarregamentoId = 3;
        d.informarCteNfe = 0;
        d.valorTotalCarga = 10.0;
        // The electronic types are identified by their key, the paper types by series, date,
        // number and issuer. Keys 50 and 60 belong to no row that these tests store on a manifest.
        if (tipo == CTe || tipo == NFe) {
            d.chaveAcesso = chave(tipo == CTe ? 50 : 60);
        } else {
            d.serie = QStringLiteral("1");
            d.dataEmissao = QDateTime(QDate(2026, 11, 5), QTime(10, 0));
            d.numeroDocumento = QStringLiteral("123");
            d.emitenteCnpj = QStringLiteral("12345678000195");
        }
        return d;
    }

private Q_SLOTS:
    // The database must exist before the other calls can fill it. Manifest 2 is there to show that
    // checks, totals and removals stay within one manifest.
    void init()
    {
        db = MdfeDetalheCadastros::banco();
        MdfeCadastros::manifesto(*db, 1);
        MdfeCadastros::manifesto(*db, 2);
        DocumentosCadastros::criar(*db);
    }
    // Releases the fixture before the next init(). Without this, the assignment there would build
    // the new fixture while the old one still existed.
    void cleanup() { db.reset(); }

    // Checks 1 to 3, one case per check in their order, per tab.
    void verificacoes_data()
    {
        QTest::addColumn<int>("tipo");
        // Holds a name from the map in verificacoes(). A name missing from that map would yield a
        // null pointer, which is then dereferenced.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        // An empty message means the row must be accepted.
        QTest::addColumn<QString>("mensagem");
        const QVariant nulo;
        // The casts keep the streamed value an int: QTest insists that a value has exactly the
        // type of its column. An invalid QVariant stands for the empty field.
        for (int tipo : {int(CTe), int(NFe), int(CTPapel), int(NFPapel)})
            QTest::addRow("%d: municipality empty", tipo) << tipo << "municipio" << nulo << kMunicipio;
        // An id of 0 has to be refused with the same message as a missing one.
        QTest::addRow("1: municipality 0") << int(CTe) << "municipio" << QVariant(0) << kMunicipio;
        for (int tipo : {int(CTe), int(NFe)}) {
            QTest::addRow("%d: key empty", tipo) << tipo << "chave" << QVariant(QString()) << kChave;
            // Lengths 43 and 45 sit on both sides of the only accepted length, 44, so a check that
            // tests just a minimum or just a maximum fails here.
            QTest::addRow("%d: key of 43", tipo) << tipo << "chave" << QVariant(chave(1).left(43)) << kChave44;
            QTest::addRow("%d: key of 45", tipo) << tipo << "chave" << QVariant(chave(1) + QLatin1Char('1')) << kChave44;
        }
        // valido() leaves the document ids unset, so switching the link flag to 1 is enough to
        // make the row incomplete.
        QTest::newRow("1: linked without CT-e") << int(CTe) << "informar" << QVariant(1)
                                                << QStringLiteral("ATENÇÃO! É necessário informar o CT-e, por favor verifique.");
        QTest::newRow("3: linked without NF-e") << int(NFe) << "informar" << QVariant(1)
                                                << QStringLiteral("ATENÇÃO! É necessário informar a NF-e, por favor verifique.");
        QTest::newRow("3: goods value 0") << int(NFe) << "valor" << QVariant(0) << kValor;
        for (int tipo : {int(CTPapel), int(NFPapel)}) {
            QTest::addRow("%d: series empty", tipo) << tipo << "serie" << QVariant(QString())
                                                    << QStringLiteral("ATENÇÃO! É necessário informar a Série, por favor verifique.");
            QTest::addRow("%d: date empty", tipo) << tipo << "data" << nulo
                                                  << QStringLiteral("ATENÇÃO! É necessário informar a Data de Emissão, por favor verifique.");
            QTest::addRow("%d: value 0", tipo) << tipo << "valor" << QVariant(0) << kValor;
            // The number is held as text, so this case needs the string "0" to be treated like a
            // missing number.
            QTest::addRow("%d: number 0", tipo) << tipo << "numero" << QVariant(QStringLiteral("0"))
                                                << QStringLiteral("ATENÇÃO! É necessário informar o Número do Documento, por favor verifique.");
        }
        QTest::newRow("4: issuer CNPJ empty") << int(NFPapel) << "cnpj" << QVariant(QString())
                                              << QStringLiteral("ATENÇÃO! É necessário informar o CNPJ do Emitente, por favor verifique.");
        // Counterpart of the row above: the same empty CNPJ is refused for a paper NF and accepted
        // for a paper CT.
        QTest::newRow("2: no CNPJ asked of the paper CT") << int(CTPapel) << "cnpj" << QVariant(QString()) << QString();
        // With the blanks the text has 47 characters. It is accepted, so the length must be
        // measured without the surrounding blanks.
        QTest::newRow("1: a 44-character key inside blanks") << int(CTe) << "chave"
                                                             << QVariant(QStringLiteral("  ") + chave(77) + QStringLiteral(" "))
                                                             << QString();
        // The flag is already 0 in valido(), so this row also proves that the untouched baseline
        // is accepted.
        QTest::newRow("3: not linked, no NF-e needed") << int(NFe) << "informar" << QVariant(0) << QString();
    }
    void verificacoes()
    {
        QFETCH(int, tipo);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        TDocumento d = valido(tipo);
        // The pointers lead into the local d, so writing through one changes exactly the field
        // under test and leaves the rest of the baseline alone.
        QMap<QString, QVariant *> campos{{QStringLiteral("municipio"), &d.municipioDescarregamentoId},
                                         {QStringLiteral("chave"), &d.chaveAcesso},
                                         {QStringLiteral("informar"), &d.informarCteNfe},
                                         {QStringLiteral("valor"), &d.valorTotalCarga},
                                         {QStringLiteral("serie"), &d.serie},
                                         {QStringLiteral("data"), &d.dataEmissao},
                                         {QStringLiteral("numero"), &d.numeroDocumento},
                                         {QStringLiteral("cnpj"), &d.emitenteCnpj}};
        *campos.value(campo) = valor;
        // Both wrong outcomes are caught: an accepted row fails if a message was expected, and a
        // refused row fails against an empty expected message.
        try {
            VerificarDocumento(d, true);
            QVERIFY2(mensagem.isEmpty(), qPrintable(QStringLiteral("accepted, expected: ") + mensagem));
        } catch (const TDocumentoRecusado &e) {
            QCOMPARE(e.texto, mensagem);
            // Field checks refuse with a warning, while the duplicate check in duplicados()
            // refuses with an error.
            QVERIFY(e.tipo == TDocumentoRecusado::Tipo::Aviso);
        }
        // Checking must not store anything: the manifest is as empty as before.
        QCOMPARE(documentos(), 0);
    }

    void duplicados_data()
    {
        // The first three columns describe the row already on the manifest, the next four the row
        // being checked. An idDocumento of 0 means that the key was typed and no document is
        // linked.
        QTest::addColumn<int>("existente");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("idDocumento");
        QTest::addColumn<QString>("chaveNova");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("mensagem");
        const QString porId = QStringLiteral("id_cte, chave_acesso");
        const QString porNota = QStringLiteral("id_nota_fiscal, chave_acesso");
        // CT-e 3 lists NF-e 103 in the fixture. With the note already stored, adding the CT-e
        // would carry it twice, and the message names the key of the note, not that of the CT-e.
        QTest::newRow("a CT-e listing an NF-e on the manifest")
            << int(NFe) << porNota << QStringLiteral("103, '%1'").arg(chave(103)) << int(CTe) << 3 << chave(3) << true
            << QStringLiteral("Atenção! Este CTe contem a NFe Chave ") + chave(103)
                   + QStringLiteral(" e esta por sua vez, ja está vinculada ao MDFe. Por favor, verifique.");
        // The same pair in the opposite order: now the CT-e is stored, the note is new, and the
        // message names the key of the CT-e.
        QTest::newRow("an NF-e listed by a CT-e on the manifest")
            << int(CTe) << porId << QStringLiteral("3, '%1'").arg(chave(3)) << int(NFe) << 103 << chave(103) << true
            << QStringLiteral("Atenção! Esta NFe está vinculada ao CTe Chave ") + chave(3)
                   + QStringLiteral(" e este por sua vez, ja está vinculado ao MDFe. Por favor, verifique.");
        QTest::newRow("the same NF-e twice") << int(NFe) << porNota << QStringLiteral("101, '%1'").arg(chave(101))
                                             << int(NFe) << 101 << chave(101) << true << kDocumento;
        // Neither side has an id, so only the equal key can reveal the duplicate.
        QTest::newRow("the same CT-e key, typed") << int(CTe) << porId << QStringLiteral("null, '%1'").arg(chave(1))
                                                  << int(CTe) << 0 << chave(1) << true << kDocumento;
        // Here the keys differ, 1 against 99, and only the equal id can reveal the duplicate.
        QTest::newRow("the same CT-e id") << int(CTe) << porId << QStringLiteral("1, '%1'").arg(chave(1)) << int(CTe)
                                          << 1 << chave(99) << true << kDocumento;
        // Same data as "the same NF-e twice" but with novo false. It is accepted, because a stored
        // row being altered would otherwise collide with itself.
        QTest::newRow("altering a stored row into a duplicate")
            << int(NFe) << porNota << QStringLiteral("101, '%1'").arg(chave(101)) << int(NFe) << 101 << chave(101)
            << false << QString();
        // CT-e 1 is stored but note 103 is on the list of CT-e 3, so the search must follow the
        // list of the stored CT-e and not just find that some CT-e has the note.
        QTest::newRow("an NF-e of another CT-e's list is no hit")
            << int(CTe) << porId << QStringLiteral("1, '%1'").arg(chave(1)) << int(NFe) << 103 << chave(103) << true
            << QString();
    }
    void duplicados()
    {
        QFETCH(int, existente);
        QFETCH(QString, colunas);
        QFETCH(QString, valores);
        QFETCH(int, tipo);
        QFETCH(int, idDocumento);
        QFETCH(QString, chaveNova);
        QFETCH(bool, novo);
        QFETCH(QString, mensagem);
        documentoManual(existente, colunas, valores);
        TDocumento d = valido(tipo);
        d.chaveAcesso = chaveNova;
        // Flag and id have to agree: with id 0 the flag is 0 and the id below stays null,
        // otherwise the "linked without document" check would refuse the row before duplicates
        // matter.
        d.informarCteNfe = idDocumento ? 1 : 0;
        (tipo == CTe ? d.idCte : d.idNotaFiscal) = idDocumento ? QVariant(idDocumento) : QVariant();
        try {
            VerificarDocumento(d, novo);
            QVERIFY2(mensagem.isEmpty(), qPrintable(QStringLiteral("accepted, expected: ") + mensagem));
        } catch (const TDocumentoRecusado &e) {
            QCOMPARE(e.texto, mensagem);
            QVERIFY(e.tipo == TDocumentoRecusado::Tipo::Erro);
        }
        // The same rows on another manifest are no duplicate.
        d.idMdfe = 2;
        // There is no try block here, so a refusal would leave the test function as an exception
        // and fail the test.
        VerificarDocumento(d, true);
        QCOMPARE(documentos(), 1);
    }

    void destinatarioInativo()
    {
        // No consignee, id 0 and the active entity 101 pass simply by not throwing.
        VerificarDestinatario(QVariant());
        VerificarDestinatario(0);
        VerificarDestinatario(101);
        try {
            VerificarDestinatario(103);
            QFAIL("an inactive consignee was accepted");
        } catch (const TDocumentoRecusado &e) {
            // The blank at the end belongs to the expected text.
            QCOMPARE(e.texto, QStringLiteral("Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o "
                                             "Cadastro de Entidades! "));
        }
    }

    void preencherPeloCTe()
    {
        // Found by key, whatever its status.
        const auto i = BuscaInformacoesCTe(0, chave(2), QVariant(), chave(2));
        // The result is an optional that is empty when there is nothing to fill in. QVERIFY
        // returns from the test on failure, which keeps the accesses below from touching an empty
        // one.
        QVERIFY(i.has_value());
        QCOMPARE(i->idCte.toInt(), 2);
        QCOMPARE(i->municipioDescarregamentoId.toInt(), 3);
        QCOMPARE(i->municipioDescarregamentoCod.toInt(), 3550308);
        QCOMPARE(i->municipioDescarregamentoNom.toString(), QStringLiteral("SÃO PAULO"));
        QCOMPARE(i->uf.toString(), QStringLiteral("SP"));
        QCOMPARE(i->tomadorRazaoSocial.toString(), QStringLiteral("Tomador Dois"));
        QCOMPARE(i->valorTotalCarga.toDouble(), 800.0);
        QCOMPARE(i->pesoTotalCarga.toDouble(), 0.0);
        // By id: the cargo lines summed as stored, the service value.
        const auto um = BuscaInformacoesCTe(1, QString(), 1, QVariant());
        QVERIFY(um.has_value());
        // For the same CT-e 1 the trip import stores 2100.0, see viagem(). The two paths do not
        // arrive at the same weight, so neither figure can be derived from the other.
        QCOMPARE(um->pesoTotalCarga.toDouble(), 109.0);
        QCOMPARE(um->valorTotalCarga.toDouble(), 1500.5);
        QCOMPARE(um->chaveAcesso.toString(), chave(1));
        // The CT-e the row already holds, and a key of no CT-e, change nothing.
        QVERIFY(!BuscaInformacoesCTe(0, chave(1), 1, chave(1)).has_value());
        QVERIFY(!BuscaInformacoesCTe(0, chave(404), QVariant(), chave(404)).has_value());
    }

    void preencherPelaNFe()
    {
        const auto entrada = BuscaInformacoesNFe(102, QString(), 102, QVariant());
        QVERIFY(entrada.has_value());
        QCOMPARE(entrada->municipioDescarregamentoNom.toString(), QStringLiteral("CURITIBA"));
        QCOMPARE(entrada->municipioDescarregamentoId.toInt(), 2);
        const auto saida = BuscaInformacoesNFe(0, chave(101), QVariant(), chave(101));
        QVERIFY(saida.has_value());
        QCOMPARE(saida->municipioDescarregamentoId.toInt(), 3);
        QCOMPARE(saida->uf.toString(), QStringLiteral("SP"));
        QCOMPARE(saida->tomadorRazaoSocial.toString(), QStringLiteral("Cliente Um"));
        QCOMPARE(saida->valorTotalCarga.toDouble(), 1000.0);
        QCOMPARE(saida->pesoTotalCarga.toDouble(), 50.0);
        // As with the CT-e, a row that already holds this note gets an empty result, so its fields
        // are not filled a second time.
        QVERIFY(!BuscaInformacoesNFe(101, chave(101), 101, chave(101)).has_value());
    }

    void totais()
    {
        // Expected value: 10.5 + 4.5 + 5 + 1000 = 1020. Expected weight: 1.25 + 0.75 = 2; the last
        // two rows have no weight and must not turn the sum into null.
        documentoManual(CTe, QStringLiteral("valor_total_carga, peso_total_carga"), QStringLiteral("10.5, 1.25"));
        documentoManual(CTe, QStringLiteral("valor_total_carga, peso_total_carga"), QStringLiteral("4.5, 0.75"));
        documentoManual(CTPapel, QStringLiteral("valor_total_carga"), QStringLiteral("5"));
        documentoManual(NFe, QStringLiteral("valor_total_carga"), QStringLiteral("1000"));
        const TTotais t = LerTotais(1);
        QCOMPARE(t.quantidadeCte, 2);
        QCOMPARE(t.quantidadeCt, 1);
        QCOMPARE(t.quantidadeNfe, 1);
        QCOMPARE(t.quantidadeNf, 0);
        QCOMPARE(t.valor, 1020.0);
        QCOMPARE(t.peso, 2.0);
        // A manifest without documents gives zero counts instead of an error.
        QCOMPARE(LerTotais(2).quantidadeCte, 0);
        // A stored total of 0 or null gives way to the calculated one; any other stored total,
        // such as 77.7, is kept even though it differs.
        QCOMPARE(TotalAoMostrar(0, 1020.0), 1020.0);
        QCOMPARE(TotalAoMostrar(QVariant(), 1020.0), 1020.0);
        QCOMPARE(TotalAoMostrar(77.7, 1020.0), 77.7);
    }

    void viagem_data()
    {
        QTest::addColumn<QString>("jaMotoristas");   // entity ids already drivers of the manifest
        QTest::addColumn<bool>("comTracao");
        // The complete list after the import in row order, not just the drivers it added.
        QTest::addColumn<QString>("novosMotoristas");
        // Four vehicle ids in the order of r.veiculos; null means the import proposes nothing for
        // that place.
        QTest::addColumn<QVariantList>("veiculos");
        const QVariant n;
        QTest::newRow("no traction, no drivers") << QString() << false << QStringLiteral("102,101")
                                                 << QVariantList{504, 502, 503, n};
        // Driver 102 is skipped but 101 is still added, and the vehicles are proposed as in the
        // first case.
        QTest::newRow("first driver already on the manifest") << QStringLiteral("102") << false << QStringLiteral("102,101")
                                                              << QVariantList{504, 502, 503, n};
        // No driver is added here and no vehicle is proposed either, although the manifest has no
        // traction vehicle.
        QTest::newRow("all drivers on the manifest") << QStringLiteral("102,101") << false << QStringLiteral("102,101")
                                                     << QVariantList{n, n, n, n};
        // A traction vehicle that is already set blocks the vehicle proposal only; both drivers
        // are still added.
        QTest::newRow("traction already set") << QString() << true << QStringLiteral("102,101")
                                              << QVariantList{n, n, n, n};
    }
    void viagem()
    {
        QFETCH(QString, jaMotoristas);
        QFETCH(bool, comTracao);
        QFETCH(QString, novosMotoristas);
        QFETCH(QVariantList, veiculos);
        // Without SkipEmptyParts an empty list would yield one empty entry, and the insert would
        // become invalid SQL.
        for (const QString &e : jaMotoristas.split(QLatin1Char(','), Qt::SkipEmptyParts))
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome) values (1, %1, 'x')")
                         .arg(e));
        QVERIFY(db->scalar(SqlViagensLivres()).isValid());
        // The arguments are the right to write, the manifest, the trip and the current traction
        // vehicle, which is null when none is set.
        const auto r = IncluirViagem(true, 1, 800, comTracao ? QVariant(501) : QVariant());
        QVERIFY(r.completo());
        QCOMPARE(r.documentos, 2);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(VariantText::AsLargeInt(r.veiculos[k]), VariantText::AsLargeInt(veiculos[k]));
        QCOMPARE(motoristas(), novosMotoristas);
        // Joins the documents into one string, so number, order and content are checked together.
        // A null in any joined column makes that row's text null; string_agg then drops it and the
        // comparison fails.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(id_cte || ':' || id_cte_viagem_pedido || ':' ||"
                                           " peso_total_carga::numeric(15,1) || ':' || modelo_tipo || ':' ||"
                                           " informar_cte_nfe || ':' || municipio_descarregamento_nom, ','"
                                           " order by id_mdfe_documento) from kaldo_fis.mdfe_documento"))
                     .toString(),
                 QStringLiteral("1:8001:2100.0:1:1:SÃO PAULO,4:8002:0.0:1:1:CAMPINAS"));
        // Comes from the last document, CT-e 4 in CAMPINAS. The first one's SÃO PAULO has id 3, as
        // preencherPeloCTe() shows.
        QCOMPARE(r.ultimoMunicipio.toInt(), 1);
        // The trip is no longer offered; the other trip with CT-e still is.
        QCOMPARE(contar(QStringLiteral("select count(*) from (%1) v where \"Viagem\" = 800").arg(SqlViagensLivres())), 0);
        QCOMPARE(contar(QStringLiteral("select count(*) from (%1) v where \"Viagem\" = 801").arg(SqlViagensLivres())), 1);
        // Trip 802 is missing from the list although it was not imported here.
        QCOMPARE(contar(QStringLiteral("select count(*) from (%1) v where \"Viagem\" = 802").arg(SqlViagensLivres())), 0);
    }

    void viagemComCTeJaDigitado()
    {
        // Trip 800 holds CT-e 1 and 4. CT-e 1 goes in first, then 4 meets this row and stops the
        // import.
        documentoManual(CTe, QStringLiteral("id_cte, chave_acesso"), QStringLiteral("4, '%1'").arg(chave(4)));
        const auto r = IncluirViagem(true, 1, 800, QVariant());
        QVERIFY(!r.completo());
        // The refusal comes back inside the result instead of being thrown, so the caller still
        // learns how many documents went in.
        QCOMPARE(r.recusa->texto, kDocumento);
        QCOMPARE(r.documentos, 1);
        // The row entered by hand plus CT-e 1: documents imported before the refusal stay. Drivers
        // and vehicles come after the documents and are not reached.
        QCOMPARE(documentos(), 2);
        QCOMPARE(motoristas(), QString());
        QVERIFY(VariantText::IsNull(r.veiculos[0]));
    }

    void romaneio()
    {
        const auto r = IncluirRomaneio(true, 1, 900, QVariant());
        QVERIFY(r.completo());
        QCOMPARE(r.documentos, 2);
        // The coalesce shows a missing municipality id as "-"; without it a null would remove the
        // whole row from the joined text.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(id_nota_fiscal || ':' || sequencial_pedido || ':' ||"
                                           " sequencial_romaneio || ':' || coalesce(municipio_descarregamento_id::text, '-')"
                                           " || ':' || municipio_descarregamento_nom || ':' || valor_total_carga, ','"
                                           " order by id_mdfe_documento) from kaldo_fis.mdfe_documento"))
                     .toString(),
                 QStringLiteral("101:7001:900:3:SÃO PAULO:1000.00,103:7003:900:3:SÃO PAULO:300.00"));
        QCOMPARE(r.veiculos[0].toInt(), 504);
        QCOMPARE(motoristas(), QStringLiteral("101"));
        QCOMPARE(db->scalar(QStringLiteral("select cpf from kaldo_fis.mdfe_motorista")).toString(),
                 QStringLiteral("11111111111"));
        QCOMPARE(contar(QStringLiteral("select count(*) from (%1) v where \"Romaneio\" = 900").arg(SqlRomaneiosLivres())), 0);
        QCOMPARE(contar(QStringLiteral("select count(*) from (%1) v where \"Romaneio\" = 901").arg(SqlRomaneiosLivres())), 1);
        QCOMPARE(contar(QStringLiteral("select count(*) from (%1) v where \"Romaneio\" = 902").arg(SqlRomaneiosLivres())), 0);
    }

    void romaneioMotoristaOuTracaoExistentes_data()
    {
        QTest::addColumn<bool>("motoristaNoManifesto");
        QTest::addColumn<bool>("comTracao");
        // Both cases end with driver 101 exactly once: in the first he was there and is not
        // doubled, in the second the import adds him.
        QTest::addColumn<QString>("motoristasDepois");
        QTest::newRow("driver already on the manifest") << true << false << QStringLiteral("101");
        QTest::newRow("traction vehicle already set") << false << true << QStringLiteral("101");
    }
    void romaneioMotoristaOuTracaoExistentes()
    {
        QFETCH(bool, motoristaNoManifesto);
        QFETCH(bool, comTracao);
        QFETCH(QString, motoristasDepois);
        if (motoristaNoManifesto)
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome) values (1, 101, 'x')"));
        const auto r = IncluirRomaneio(true, 1, 900, comTracao ? QVariant(501) : QVariant());
        QVERIFY(r.completo());
        // Either condition alone, driver present or traction set, is enough to keep the vehicle
        // from being proposed.
        QVERIFY(VariantText::IsNull(r.veiculos[0]));
        QCOMPARE(motoristas(), motoristasDepois);
    }

    void excluirRomaneio()
    {
        IncluirRomaneio(true, 1, 900, QVariant());
        IncluirRomaneio(true, 1, 901, QVariant());
        // Only L900 on manifest 1 belongs to load list 900. L1 tests that other seals stay, and
        // the L900 of manifest 2 that the removal is limited to one manifest.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_lacre (id_mdfe, lacre) values (1, 'L900'), (1, 'L1'), (2, 'L900')"));
        // Returns the number of documents removed: the two of list 900, while the one of list 901
        // remains.
        QCOMPARE(ExcluirDocumentosRomaneio(true, 1, 900), 2);
        QCOMPARE(documentos(), 1);
        QCOMPARE(motoristas(), QString());
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(id_mdfe || lacre, ',' order by id_mdfe, lacre)"
                                           " from kaldo_fis.mdfe_lacre")).toString(),
                 QStringLiteral("1L1,2L900"));
        // Nothing left of that load list: no success to report.
        QCOMPARE(ExcluirDocumentosRomaneio(true, 1, 900), 0);
        QCOMPARE(ExcluirDocumentosRomaneio(true, 1, 999), 0);
    }

    void excluirViagem_data()
    {
        QTest::addColumn<int>("viagem");
        // The removal is given an order of the trip, not the trip number. Order 8002 alone must
        // take out both documents of trip 800.
        QTest::addColumn<int>("pedido");
        QTest::addColumn<int>("excluidos");
        QTest::newRow("a trip with drivers") << 800 << 8002 << 2;
        QTest::newRow("a trip without drivers") << 801 << 8101 << 1;
    }
    void excluirViagem()
    {
        QFETCH(int, viagem);
        QFETCH(int, pedido);
        QFETCH(int, excluidos);
        // This driver and the CT-e below do not come from the trip, so they have to survive its
        // removal.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome) values (1, 105, 'x')"));
        documentoManual(CTe, QStringLiteral("id_cte, chave_acesso"), QStringLiteral("3, '%1'").arg(chave(3)));
        QVERIFY(IncluirViagem(true, 1, viagem, QVariant()).completo());
        QCOMPARE(ExcluirDocumentosViagem(true, 1, pedido), excluidos);
        QCOMPARE(documentos(), 1);
        QCOMPARE(motoristas(), QStringLiteral("105"));
        QCOMPARE(ExcluirDocumentosViagem(true, 1, pedido), 0);
    }

    // The write guard of the editor comes first: nothing is read or written.
    void semDireitoDeGravar()
    {
        // The first argument is the right to write; when it is false the call ends in EAbort.
        QVERIFY_THROWS_EXCEPTION(EAbort, IncluirRomaneio(false, 1, 900, QVariant()));
        QVERIFY_THROWS_EXCEPTION(EAbort, IncluirViagem(false, 1, 800, QVariant()));
        QCOMPARE(documentos(), 0);
        QCOMPARE(motoristas(), QString());
        // Two groups of two documents are really imported, so the refused removals below would
        // have something to delete. The count of 4 proves they did not.
        IncluirRomaneio(true, 1, 900, QVariant());
        IncluirViagem(true, 1, 800, QVariant(501));
        QVERIFY_THROWS_EXCEPTION(EAbort, ExcluirDocumentosRomaneio(false, 1, 900));
        QVERIFY_THROWS_EXCEPTION(EAbort, ExcluirDocumentosViagem(false, 1, 8001));
        QCOMPARE(documentos(), 4);
    }

    void limparTracao_data()
    {
        QTest::addColumn<bool>("vazio");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QVariant>("veiculo");
        QTest::addColumn<bool>("limpa");
        // The only case that clears: no rows left, origin "M" and a vehicle set. Each of the other
        // rows breaks exactly one of these conditions.
        QTest::newRow("manual, empty") << true << "M" << QVariant(501) << true;
        QTest::newRow("other origin") << true << "A" << QVariant(501) << false;
        QTest::newRow("rows left") << false << "M" << QVariant(501) << false;
        QTest::newRow("no vehicle") << true << "M" << QVariant() << false;
    }
    void limparTracao()
    {
        QFETCH(bool, vazio);
        QFETCH(QString, origem);
        QFETCH(QVariant, veiculo);
        QFETCH(bool, limpa);
        QCOMPARE(LimparTracao(vazio, origem, veiculo), limpa);
    }

    // Covers accented letters: a conversion limited to ASCII would give "SãO JOãO".
    void maiusculas() { QCOMPARE(Maiusculas(QStringLiteral("São João")), QStringLiteral("SÃO JOÃO")); }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMDFeDocumentos)
#include "tst_mdfedocumentos.moc"
