// The slip model: bank codes, the dispatch to bank classes, what Assign
// carries over per class, and the owning title list.
#include "cobFixturas.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobTitulo.h"
#include "cobranca/core/cobTituloList.h"

#include <QtTest>
#include <functional>

namespace {

// A bank class that publishes nothing, registered under an unused code.
class TCobBancoSemOperacoes : public TCobBancoClasse
{
};

// Has the form the registry expects, a plain function returning an owned base class pointer, so it
// can be passed to CobRegistrarClasse as it is.
std::unique_ptr<TCobBancoClasse> criarSemOperacoes()
{
    return std::make_unique<TCobBancoSemOperacoes>();
}

// The dispatch rows use 998 for a bank whose class exists but offers no operation, and 997 for a
// bank with no class. The two cases give different messages, so 997 must stay unregistered.
const QString codigoTeste = QStringLiteral("998");

// One row of the Assign test: a field, whether Assign is expected to carry it, and a check that
// tries it out. Fields that are not carried are listed too, so a change in either direction fails.
struct CampoCopiado
{
    QString classe;
    QString campo;
    bool copiado;
    std::function<bool()> verifica; // true when the target shows the source's value
};

// Marks one field of a source, assigns it to a fresh target, and tells
// whether the target now holds the mark.
template <class C, class T>
std::function<bool()> copia(T C::*membro, T marca)
{
    // The lambda runs after camposCopiados has returned, so it captures the member pointer and the
    // mark by value. Both objects are new in each call. The mark must differ from the field's
    // default, or a field that is not copied would look copied.
    return [=] {
        C origem;
        C destino;
        origem.*membro = marca;
        destino.Assign(origem);
        return destino.*membro == marca;
    };
}

// Does the same one level down, for a field inside a part of the object such as the city in an
// address. One marked field per part is enough to show that the outer Assign reaches into that
// part.
template <class C, class Parte, class T>
std::function<bool()> copiaEm(Parte C::*parte, T Parte::*membro, T marca)
{
    return [=] {
        C origem;
        C destino;
        (origem.*parte).*membro = marca;
        destino.Assign(origem);
        return (destino.*parte).*membro == marca;
    };
}

// The three marks differ from what a new title holds: a text other than the default ones, a date
// where the default is null, and an amount that is not zero. The date has a time of day, so losing
// the hours would also fail.
const QString m = QStringLiteral("MARCA");
const QDateTime d(QDate(2024, 5, 6), QTime(7, 8));
const Currency v = Currency::FromCents(4321);

// Builds the whole table again in each call. testAssign_data and testAssign both call it and meet
// through the index, so the order must depend on nothing that changes between two calls.
QList<CampoCopiado> camposCopiados()
{
    using E = TCobEndereco;
    using C = TCobContaBancaria;
    using P = TCobPessoa;
    using Ce = TCobCedente;
    using T = TCobTitulo;
    QList<CampoCopiado> c;
    // Each pair holds a name for the row label and the pointer to the member of that name. The two
    // are matched by hand, so a wrong pairing would report the wrong field.
    for (auto [nome, membro] : std::initializer_list<std::pair<const char *, QString E::*>>{
             {"Rua", &E::Rua}, {"Numero", &E::Numero}, {"Complemento", &E::Complemento}, {"Bairro", &E::Bairro},
             {"Cidade", &E::Cidade}, {"Estado", &E::Estado}, {"CEP", &E::CEP}, {"EMail", &E::EMail}})
        c << CampoCopiado{"TCobEndereco", nome, true, copia(membro, m)};

    // The code is set and read through methods, so no member pointer can reach it and the check is
    // written out.
    c << CampoCopiado{"TCobBanco", "Codigo", true, [] {
                          TCobBanco a, b;
                          a.SetCodigo("341");
                          b.Assign(a);
                          return b.Codigo() == "341";
                      }};

    // The false entries state that Assign leaves the correspondent bank's fields, CIP and
    // BoletoResponsabilidade at the target's own value. Code that needs them in a copied title has
    // to set them again.
    for (auto [nome, membro, copiado] : std::initializer_list<std::tuple<const char *, QString C::*, bool>>{
             {"CodigoAgencia", &C::CodigoAgencia, true}, {"DigitoAgencia", &C::DigitoAgencia, true},
             {"PostoAgencia", &C::PostoAgencia, true}, {"NumeroConta", &C::NumeroConta, true},
             {"DigitoConta", &C::DigitoConta, true}, {"NomeCliente", &C::NomeCliente, true},
             {"TipoConta", &C::TipoConta, true}, {"UsoBanco", &C::UsoBanco, true},
             {"TipoContrato", &C::TipoContrato, true}, {"NumeroContrato", &C::NumeroContrato, true},
             {"DigitoContrato", &C::DigitoContrato, true}, {"BancoCorrespondente", &C::BancoCorrespondente, false},
             {"CodigoAgenciaCorrespondente", &C::CodigoAgenciaCorrespondente, false},
             {"DigitoAgenciaCorrespondente", &C::DigitoAgenciaCorrespondente, false},
             {"NumeroContaCorrespondente", &C::NumeroContaCorrespondente, false},
             {"DigitoContaCorrespondente", &C::DigitoContaCorrespondente, false}, {"CIP", &C::CIP, false},
             {"BoletoResponsabilidade", &C::BoletoResponsabilidade, false}})
        c << CampoCopiado{"TCobContaBancaria", nome, copiado, copia(membro, m)};
    c << CampoCopiado{"TCobContaBancaria", "Banco", true, [] {
                          C a, b;
                          a.Banco.SetCodigo("237");
                          b.Assign(a);
                          return b.Banco.Codigo() == "237";
                      }};
    // The mark is 1 for both switches, and the target must not show it after Assign.
    c << CampoCopiado{"TCobContaBancaria", "ImprimirDigitoBoleto", false, copia(&C::ImprimirDigitoBoleto, 1)};
    c << CampoCopiado{"TCobContaBancaria", "NossoNumeroRegraPadrao", false, copia(&C::NossoNumeroRegraPadrao, 1)};

    c << CampoCopiado{"TCobPessoa", "TipoInscricao", true, copia(&P::TipoInscricao, tiOutro)};
    for (auto [nome, membro] : std::initializer_list<std::pair<const char *, QString P::*>>{
             {"NumeroCPFCGC", &P::NumeroCPFCGC}, {"Nome", &P::Nome}, {"EnderecoCedente", &P::EnderecoCedente},
             {"RazaoSocial", &P::RazaoSocial}})
        c << CampoCopiado{"TCobPessoa", nome, true, copia(membro, m)};
    c << CampoCopiado{"TCobPessoa", "Endereco", true, copiaEm(&P::Endereco, &E::Cidade, m)};
    c << CampoCopiado{"TCobPessoa", "ContaBancaria", true, copiaEm(&P::ContaBancaria, &C::NumeroConta, m)};

    // The last two entries are not carried, so a title copied into a list loses them.
    // testListCopyHoldsWhatAssignCarries relies on this for CodigoEmpresaBanco.
    for (auto [nome, membro, copiado] : std::initializer_list<std::tuple<const char *, QString Ce::*, bool>>{
             {"CodigoConvenio", &Ce::CodigoConvenio, true}, {"CodigoCedente", &Ce::CodigoCedente, true},
             {"DigitoCodigoCedente", &Ce::DigitoCodigoCedente, true},
             {"LinhaDigitavelRecibPagador", &Ce::LinhaDigitavelRecibPagador, true},
             {"IdentificacaoEmpresa", &Ce::IdentificacaoEmpresa, false},
             {"CodigoEmpresaBanco", &Ce::CodigoEmpresaBanco, false}})
        c << CampoCopiado{"TCobCedente", nome, copiado, copia(membro, m)};
    c << CampoCopiado{"TCobCedente", "Cedente7posicoes", true, copia(&Ce::Cedente7posicoes, true)};
    c << CampoCopiado{"TCobCedente", "Nome (party field)", true, copia(&Ce::Nome, m)};

    for (auto [nome, membro, copiado] : std::initializer_list<std::tuple<const char *, QString T::*, bool>>{
             {"OcorrenciaOriginal", &T::OcorrenciaOriginal, true}, {"MotivoRejeicaoComando", &T::MotivoRejeicaoComando, true},
             {"LocalPagamento", &T::LocalPagamento, true}, {"SeuNumero", &T::SeuNumero, true},
             {"NossoNumero", &T::NossoNumero, true}, {"NumeroDocumento", &T::NumeroDocumento, true},
             {"Carteira", &T::Carteira, true}, {"Parcela", &T::Parcela, true},
             {"DataJuliana", &T::DataJuliana, false}, {"ChaveASBACE", &T::ChaveASBACE, false}})
        c << CampoCopiado{"TCobTitulo", nome, copiado, copia(membro, m)};
    for (auto [nome, membro] : std::initializer_list<std::pair<const char *, QDateTime T::*>>{
             {"DataProcessamento", &T::DataProcessamento}, {"DataDocumento", &T::DataDocumento},
             {"DataVencimento", &T::DataVencimento}, {"DataOcorrencia", &T::DataOcorrencia}, {"DataCredito", &T::DataCredito},
             {"DataAbatimento", &T::DataAbatimento}, {"DataDesconto", &T::DataDesconto}, {"DataMoraJuros", &T::DataMoraJuros},
             {"DataProtesto", &T::DataProtesto}, {"DataBaixa", &T::DataBaixa}})
        c << CampoCopiado{"TCobTitulo", nome, true, copia(membro, d)};
    for (auto [nome, membro] : std::initializer_list<std::pair<const char *, Currency T::*>>{
             {"ValorDocumento", &T::ValorDocumento}, {"ValorDespesaCobranca", &T::ValorDespesaCobranca},
             {"ValorAbatimento", &T::ValorAbatimento}, {"ValorDesconto", &T::ValorDesconto},
             {"ValorMoraJuros", &T::ValorMoraJuros}, {"ValorIOF", &T::ValorIOF},
             {"ValorOutrasDespesas", &T::ValorOutrasDespesas}, {"ValorOutrosCreditos", &T::ValorOutrosCreditos},
             {"DescontoAbatimento", &T::DescontoAbatimento}, {"ValorCobrado", &T::ValorCobrado}})
        c << CampoCopiado{"TCobTitulo", nome, true, copia(membro, v)};
    // The marks from here on avoid the values in testDefaults: CobrancaRegistrada is marked 0
    // because a new title has 1, and TipoIdentificadorBoleto 9 because it has 4. If a default
    // changes, its mark may have to change too.
    c << CampoCopiado{"TCobTitulo", "TipoOcorrencia", true, copia(&T::TipoOcorrencia, toRetornoLiquidado)};
    c << CampoCopiado{"TCobTitulo", "AceiteDocumento", true, copia(&T::AceiteDocumento, adSim)};
    c << CampoCopiado{"TCobTitulo", "ImprimeComprovanteEntrega", true, copia(&T::ImprimeComprovanteEntrega, aSim)};
    c << CampoCopiado{"TCobTitulo", "ImprimeFichaRegistro", true, copia(&T::ImprimeFichaRegistro, tSim)};
    c << CampoCopiado{"TCobTitulo", "EspecieDocumento", true, copia(&T::EspecieDocumento, edWarrant)};
    c << CampoCopiado{"TCobTitulo", "EmissaoBoleto", true, copia(&T::EmissaoBoleto, ebBancoNaoReemite)};
    c << CampoCopiado{"TCobTitulo", "TipoIdentificadorBoleto", true, copia(&T::TipoIdentificadorBoleto, 9)};
    c << CampoCopiado{"TCobTitulo", "CobrancaRegistrada", true, copia(&T::CobrancaRegistrada, 0)};
    c << CampoCopiado{"TCobTitulo", "GeraObsevacaoPadraoVariaveis", true, copia(&T::GeraObsevacaoPadraoVariaveis, 1)};
    c << CampoCopiado{"TCobTitulo", "Instrucoes", true, copia(&T::Instrucoes, QStringList{"A", "B"})};
    // The three parties are checked one by one, since Assign could carry one and miss another.
    // Each uses a single field; the other fields have rows under their own class.
    c << CampoCopiado{"TCobTitulo", "Cedente", true, copiaEm(&T::Cedente, &Ce::CodigoCedente, m)};
    c << CampoCopiado{"TCobTitulo", "Sacado", true, copiaEm(&T::Sacado, &P::Nome, m)};
    c << CampoCopiado{"TCobTitulo", "SacadoAvalista", true, copiaEm(&T::SacadoAvalista, &P::Nome, m)};
    return c;
}

} // namespace

// Covers the title from its bank code up to the list that stores it. The Assign rows fix which
// fields a copy holds, and the list tests build on that: a title taken out of the list must equal
// one that Assign filled. The failure messages come from a bank class registered for this run
// alone.
class TestCobTitulo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registered once, before the first test and its data. The registry outlives a single test, so
    // cleanupTestCase takes the class out again.
    void initTestCase() { CobRegistrarClasse("TCobBanco" + codigoTeste, criarSemOperacoes); }
    void cleanupTestCase() { CobRemoverClasse("TCobBanco" + codigoTeste); }

    void testCodigoNormalised_data();
    void testCodigoNormalised();
    void testNomeWithoutCodeNamesBank000();
    void testDispatchMessages_data();
    void testDispatchMessages();
    void testDefaults();
    void testAssign_data();
    void testAssign();
    void testCedenteAssignFromPlainParty();
    void testListAddCopies();
    void testListCopyHoldsWhatAssignCarries();
    void testListCopyOfPartiesWithoutTexts();
    void testListKeepsEachBeneficiaryOfARun();
    void testListOwnership();
    void testFindInstanceOf();
};

void TestCobTitulo::testCodigoNormalised_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("digito");
    QTest::newRow("one digit") << "1" << "001" << "9";
    // The code is filled or cut to its last three digits. The expected digits agree with modulus
    // 11 and weights 2, 3, 4 from the right: for 341, 2 + 12 + 12 = 26, remainder 4, and 11 - 4 =
    // 7.
    QTest::newRow("keeps last three") << "1234" << "234" << "8";
    // A code of zeros only counts as no code, and the digit is then empty as well.
    QTest::newRow("zero clears") << "0" << "" << "";
    QTest::newRow("00 clears") << "00" << "" << "";
    QTest::newRow("empty clears") << "" << "" << "";
    QTest::newRow("341") << "341" << "341" << "7";
    QTest::newRow("237") << "237" << "237" << "2";
}

void TestCobTitulo::testCodigoNormalised()
{
    QFETCH(QString, valor);
    QFETCH(QString, codigo);
    QFETCH(QString, digito);
    TCobBanco banco;
    // Starts from a set code, so the clearing rows show that the old code is removed. On a new
    // bank they would pass even if SetCodigo ignored the value.
    banco.SetCodigo("999");
    banco.SetCodigo(valor);
    QCOMPARE(banco.Codigo(), codigo);
    QCOMPARE(banco.Digito(), digito);
}

void TestCobTitulo::testNomeWithoutCodeNamesBank000()
{
    TCobBanco banco;
    // A bank without a code is reported as 000, so the message does not show a gap where the
    // number belongs.
    QCOMPARE(fixturas::falha([&] { banco.Nome(); }), QStringLiteral("O banco 000 não está disponível"));
}

void TestCobTitulo::testDispatchMessages_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("esperado");
    // With a class that lacks the operation, the message names the operation that is not
    // available.
    QTest::newRow("name, class lacks it") << codigoTeste << "Nome" << "O nome do banco 998 não está disponível";
    QTest::newRow("digit, class lacks it") << codigoTeste << "Digito"
                                           << "O cálculo do dígito do nosso número para o banco 998 não está disponível";
    QTest::newRow("bar code, class lacks it") << codigoTeste << "CodigoBarra"
                                              << "A geração de código de barras para títulos do banco 998 não está disponível";
    // Without a class, asking for the name speaks of the bank, while the digit and the bar code
    // share one message about its slips.
    QTest::newRow("name, no class") << "997" << "Nome" << "O banco 997 não está disponível";
    QTest::newRow("digit, no class") << "997" << "Digito" << "Os boletos para o banco 997 não estão disponíveis";
    QTest::newRow("bar code, no class") << "997" << "CodigoBarra" << "Os boletos para o banco 997 não estão disponíveis";
    // Only the number in the message changes to 237; the lookup is still made for 229 and fails.
    // Sending 229 to the class of bank 237 would give a result instead of this text.
    QTest::newRow("digit, bank 229 named 237") << "229" << "Digito" << "Os boletos para o banco 237 não estão disponíveis";
    QTest::newRow("bar code, bank 229 named 237") << "229" << "CodigoBarra"
                                                  << "Os boletos para o banco 237 não estão disponíveis";
}

void TestCobTitulo::testDispatchMessages()
{
    QFETCH(QString, codigo);
    QFETCH(QString, operacao);
    QFETCH(QString, esperado);
    TCobTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.SetCodigo(codigo);
    // The number, amount and due date are filled in so that the title is not refused for a blank
    // field before the dispatch is reached.
    titulo.NossoNumero = "123";
    titulo.ValorDocumento = Currency::FromCents(100);
    titulo.DataVencimento = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
    // A sentinel: an operation that fails must leave the key as it was, which is checked after the
    // message.
    titulo.ChaveASBACE = "ANTES";
    const QString texto = fixturas::falha([&] {
        if (operacao == "Nome")
            titulo.Cedente.ContaBancaria.Banco.Nome();
        else if (operacao == "Digito")
            titulo.DigitoNossoNumero();
        else
            titulo.CodigoBarra();
    });
    QCOMPARE(texto, esperado);
    QCOMPARE(titulo.ChaveASBACE, QStringLiteral("ANTES"));
}

void TestCobTitulo::testDefaults()
{
    // These values also bear on the marks in camposCopiados, which must differ from them, and on
    // the list, where a null text has to stay null and not fall back to the default payment place.
    TCobTitulo t;
    QCOMPARE(t.TipoOcorrencia, toRemessaRegistrar);
    QCOMPARE(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    QCOMPARE(t.AceiteDocumento, adNao);
    QCOMPARE(t.ImprimeComprovanteEntrega, aNao);
    QCOMPARE(t.ImprimeFichaRegistro, tNao);
    QCOMPARE(t.EspecieDocumento, edRecibo);
    QCOMPARE(t.EmissaoBoleto, ebClienteEmite);
    QCOMPARE(t.TipoIdentificadorBoleto, 4);
    QCOMPARE(t.CobrancaRegistrada, 1);
    QCOMPARE(t.GeraObsevacaoPadraoVariaveis, 0);
    QVERIFY(t.DataVencimento.isNull());
    QVERIFY(t.ValorDocumento.IsZero());
    QVERIFY(t.Instrucoes.isEmpty());
}

void TestCobTitulo::testAssign_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("copiado");
    const QList<CampoCopiado> campos = camposCopiados();
    // A row carries the place in the table, not the check itself. The label joins class and field,
    // so a failure names the field directly.
    for (int i = 0; i < campos.size(); ++i)
        QTest::newRow(qPrintable(campos[i].classe + "." + campos[i].campo)) << i << campos[i].copiado;
}

void TestCobTitulo::testAssign()
{
    QFETCH(int, indice);
    QFETCH(bool, copiado);
    // Compares with the expectation instead of requiring true, so a field that begins to be
    // carried fails just like one that is lost.
    QCOMPARE(camposCopiados().at(indice).verifica(), copiado);
}

void TestCobTitulo::testCedenteAssignFromPlainParty()
{
    TCobPessoa pessoa;
    pessoa.Nome = "PAGADOR";
    TCobCedente cedente;
    cedente.CodigoCedente = "KEEP";
    // A plain party has no beneficiary code to give. Assign takes over the party's fields and
    // leaves the beneficiary's own ones alone instead of clearing them.
    cedente.Assign(pessoa);
    QCOMPARE(cedente.Nome, QStringLiteral("PAGADOR"));
    QCOMPARE(cedente.CodigoCedente, QStringLiteral("KEEP"));
}

void TestCobTitulo::testListAddCopies()
{
    TCobTituloList lista;
    TCobTitulo titulo;
    titulo.NossoNumero = "1";
    // Add returns the position of the new item, and adding the same title twice gives two separate
    // items.
    QCOMPARE(lista.Add(titulo), 0);
    QCOMPARE(lista.Add(titulo), 1);
    // Changing the source after Add must not reach the list, so callers may reuse one title to add
    // many.
    titulo.NossoNumero = "2";
    QCOMPARE(lista[0].NossoNumero, QStringLiteral("1"));
    QCOMPARE(lista[1].NossoNumero, QStringLiteral("1"));
    QVERIFY(&lista[0] != &lista[1]);
    QVERIFY(&lista[0] != &titulo);
    // The items have no QObject parent; the list alone owns them.
    QCOMPARE(lista[0].parent(), nullptr);
    // The search goes by address and not by content, so the source is not found although its
    // copies are in the list.
    QCOMPARE(lista.IndexOf(&titulo), -1);
}

// The list keeps a copy compact until it is asked for: what comes back,
// built or read into a used work title, is what Assign gives a new title.
void TestCobTitulo::testListCopyHoldsWhatAssignCarries()
{
    TCobTitulo origem;
    origem.Cedente.ContaBancaria.Banco.SetCodigo("341");
    origem.Cedente.CodigoCedente = "12345";
    origem.Cedente.Cedente7posicoes = true;
    // These fields are not carried by Assign. They are set so that the end of the test can show
    // that the list's compact copy does not carry them either.
    origem.Cedente.CodigoEmpresaBanco = "not carried";
    origem.Cedente.ContaBancaria.CIP = "not carried";
    origem.Sacado.TipoInscricao = tiPessoaJuridica;
    // A letter outside ASCII checks that the compact form gives the text back unchanged.
    origem.Sacado.Endereco.Cidade = QString::fromUtf16(u"São Paulo");
    origem.SacadoAvalista.ContaBancaria.NumeroContrato = "987";
    origem.SacadoAvalista.Nome = QString(""); // empty, not null
    origem.LocalPagamento = QString();        // null where a new title has a text
    origem.NossoNumero = "42";
    origem.DataJuliana = "not carried";
    origem.DataCredito = QDateTime(QDate(2025, 2, 20), QTime(0, 0));
    origem.ValorDocumento = Currency::FromCents(12345);
    // The negative amount, and the -7 below, would come back wrong if the compact form dropped the
    // sign.
    origem.ValorCobrado = Currency::FromCents(-1);
    origem.TipoOcorrencia = toRetornoLiquidado;
    origem.EspecieDocumento = edNotaDebito;
    origem.CobrancaRegistrada = -7;
    origem.Instrucoes = QStringList{"A", "B"};
    // The reference is what Assign gives a new title, so the list is held to the same rules as a
    // direct copy.
    TCobTitulo esperado;
    esperado.Assign(origem);

    TCobTituloList lista;
    // Two equal items, because the two ways of reading differ: item 0 is built through the index
    // operator, item 1 is read with Ler while still compact.
    lista.Add(origem);
    lista.Add(origem);
    TCobTitulo trabalho;
    trabalho.Assign(origem);
    // Fills the work title with leftovers. Some of these fields are null or zero in the source,
    // like DataVencimento and ValorDesconto, so Ler must also write the empty values and not only
    // those that hold something.
    trabalho.NossoNumero = "stale";
    trabalho.Sacado.Endereco.Cidade = "stale";
    trabalho.DataVencimento = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    trabalho.ValorDesconto = Currency::FromCents(5);
    trabalho.Cedente.ContaBancaria.Banco.SetCodigo("237");
    const TCobTitulo &lido = lista.Ler(1, trabalho);
    // For an item that is still compact, Ler fills the given title and returns a reference to it.
    // The result is therefore valid only until the work title is used again.
    QCOMPARE(&lido, &trabalho);
    for (const TCobTitulo *t : std::initializer_list<const TCobTitulo *>{&lista[0], &lido}) {
        QCOMPARE(t->Cedente.ContaBancaria.Banco.Codigo(), esperado.Cedente.ContaBancaria.Banco.Codigo());
        QCOMPARE(t->Cedente.CodigoCedente, esperado.Cedente.CodigoCedente);
        QCOMPARE(t->Cedente.Cedente7posicoes, true);
        QCOMPARE(t->Sacado.TipoInscricao, tiPessoaJuridica);
        QCOMPARE(t->Sacado.Endereco.Cidade, esperado.Sacado.Endereco.Cidade);
        QCOMPARE(t->SacadoAvalista.ContaBancaria.NumeroContrato, QStringLiteral("987"));
        // Empty and null count as equal in a QString comparison, so the difference has to be asked
        // for directly.
        QVERIFY(!t->SacadoAvalista.Nome.isNull() && t->SacadoAvalista.Nome.isEmpty());
        QVERIFY(t->LocalPagamento.isNull());
        QVERIFY(t->Sacado.Nome.isNull());
        QCOMPARE(t->NossoNumero, QStringLiteral("42"));
        QCOMPARE(t->DataCredito, esperado.DataCredito);
        QVERIFY(t->DataVencimento.isNull());
        QCOMPARE(t->ValorDocumento, Currency::FromCents(12345));
        QCOMPARE(t->ValorCobrado, Currency::FromCents(-1));
        QCOMPARE(t->ValorDesconto, Currency());
        QCOMPARE(t->TipoOcorrencia, toRetornoLiquidado);
        QCOMPARE(t->EspecieDocumento, edNotaDebito);
        QCOMPARE(t->AceiteDocumento, esperado.AceiteDocumento);
        QCOMPARE(t->CobrancaRegistrada, -7);
        QCOMPARE(t->Instrucoes, QStringList({"A", "B"}));
    }
    // The built title starts as a new one, so its fields outside Assign must hold the defaults
    // found in esperado.
    const TCobTitulo &construido = lista[0];
    QCOMPARE(construido.DataJuliana, esperado.DataJuliana);
    QCOMPARE(construido.Cedente.CodigoEmpresaBanco, esperado.Cedente.CodigoEmpresaBanco);
    QCOMPARE(construido.Cedente.ContaBancaria.CIP, esperado.Cedente.ContaBancaria.CIP);
    // Once built, the title is the item: a change stays, and reading gives it.
    lista[0].NossoNumero = "43";
    QCOMPARE(lista[0].NossoNumero, QStringLiteral("43"));
    // For a built item Ler returns the item itself and not the work title. Callers must use the
    // returned reference, because the title they passed in may not hold the item.
    QCOMPARE(&lista.Ler(0, trabalho), &lista[0]);
    QCOMPARE(lista.IndexOf(&lista[0]), 0);
    // A null pointer is simply not found.
    QCOMPARE(lista.IndexOf(nullptr), -1);
}

// Parties without a text (a return's guarantor) keep their kind of
// inscription, and read back without texts into a work title that held some.
void TestCobTitulo::testListCopyOfPartiesWithoutTexts()
{
    TCobTitulo origem;
    // Only the kinds of inscription are set, so a compact form that skipped a party for having no
    // texts would lose them.
    origem.Sacado.TipoInscricao = tiPessoaJuridica;
    origem.SacadoAvalista.TipoInscricao = tiOutro;
    origem.NossoNumero = "7";
    TCobTituloList lista;
    lista.Add(origem);
    TCobTitulo trabalho;
    // The leftovers sit at different depths, in the party, its address and its account, so
    // clearing must reach each level. The guarantor's kind is also set to another value than the
    // stored one.
    trabalho.Sacado.Nome = "stale";
    trabalho.SacadoAvalista.Endereco.Rua = "stale";
    trabalho.SacadoAvalista.ContaBancaria.DigitoContrato = "9";
    trabalho.SacadoAvalista.TipoInscricao = tiPessoaFisica;
    const TCobTitulo &lido = lista.Ler(0, trabalho);
    QCOMPARE(lido.Sacado.TipoInscricao, tiPessoaJuridica);
    QCOMPARE(lido.SacadoAvalista.TipoInscricao, tiOutro);
    QVERIFY(lido.Sacado.Nome.isNull());
    QVERIFY(lido.SacadoAvalista.Endereco.Rua.isNull());
    QVERIFY(lido.SacadoAvalista.ContaBancaria.DigitoContrato.isNull());
    QCOMPARE(lido.NossoNumero, QStringLiteral("7"));
    // The same item is then built, since reading and building must agree on a party without texts.
    QCOMPARE(lista[0].SacadoAvalista.TipoInscricao, tiOutro);
}

// Titles added in turn share the beneficiary's texts while they are the
// same (null and empty told apart); each title reads back its own, also
// after the one before was built and changed.
void TestCobTitulo::testListKeepsEachBeneficiaryOfARun()
{
    struct Cedente
    {
        QString nome;
        QString codigo;
        QString cidade;
    };
    // Items 0 and 1 are equal, item 2 changes the code, item 3 the city to empty, item 4 the city
    // to null, item 5 repeats item 4, and item 6 returns to the first values. The run thus has
    // repeats, single changes and a return to earlier texts.
    const QList<Cedente> cedentes{{"Kaldo", "1", "Campinas"}, {"Kaldo", "1", "Campinas"}, {"Kaldo", "2", "Campinas"},
                                  {"Kaldo", "2", QString("")}, {"Kaldo", "2", QString()},  {"Kaldo", "2", QString()},
                                  {"Kaldo", "1", "Campinas"}};
    TCobTituloList lista;
    TCobTitulo trabalho;
    for (int i = 0; i < cedentes.size(); ++i) {
        // One title is reused for the seven items, so each Add must take its copy before the next
        // round overwrites it.
        trabalho.Cedente.Nome = cedentes[i].nome;
        trabalho.Cedente.CodigoCedente = cedentes[i].codigo;
        trabalho.Cedente.Endereco.Cidade = cedentes[i].cidade;
        trabalho.NossoNumero = QString::number(i);
        lista.Add(trabalho);
        // Item 1 has the same texts as item 0, and changing it must not reach item 0, which still
        // has to read "1". It happens before item 2 is added, so sharing with the item before must
        // not pick up the changed text.
        if (i == 1)
            lista[1].Cedente.CodigoCedente = "changed";  // built, then changed
    }
    // A single work title serves the whole loop, so the null city of item 4 must replace the empty
    // one that item 3 left in it.
    TCobTitulo lido;
    for (int i = 0; i < cedentes.size(); ++i) {
        const TCobTitulo &t = lista.Ler(i, lido);
        QCOMPARE(t.NossoNumero, QString::number(i));
        QCOMPARE(t.Cedente.Nome, cedentes[i].nome);
        // Item 1 was built and changed, so Ler gives the changed item; the others give what was
        // added.
        QCOMPARE(t.Cedente.CodigoCedente, i == 1 ? QStringLiteral("changed") : cedentes[i].codigo);
        QCOMPARE(t.Cedente.Endereco.Cidade, cedentes[i].cidade);
        // Items 3 and 4 differ only here, because the comparison above treats an empty and a null
        // text as equal.
        QCOMPARE(t.Cedente.Endereco.Cidade.isNull(), cedentes[i].cidade.isNull());
    }
}

void TestCobTitulo::testListOwnership()
{
    TCobTituloList lista;
    auto proprio = std::make_unique<TCobTitulo>();
    // The pointer is taken before the move, after which the unique_ptr is empty. A QPointer turns
    // null when its object is destroyed, which lets the test see when the list deletes.
    QPointer<TCobTitulo> observado = proprio.get();
    // Insert takes over the very object it is given, unlike Add, which copies; IndexOf therefore
    // finds it by its address.
    lista.Insert(0, std::move(proprio));
    QCOMPARE(lista.IndexOf(observado), 0);
    auto substituto = std::make_unique<TCobTitulo>();
    QPointer<TCobTitulo> novo = substituto.get();
    lista.SetItem(0, std::move(substituto));
    // Replacing an item destroys the one that was there, so pointers to it must not be kept across
    // SetItem.
    QVERIFY(observado.isNull());
    // Remove returns the position the item had and destroys it. The caller's pointer is dead
    // afterwards.
    QCOMPARE(lista.Remove(novo), 0);
    QVERIFY(novo.isNull());
    QCOMPARE(lista.Count(), 0);
}

namespace {
// Has no Q_OBJECT and so shares its base's meta-object. The search has to tell it apart by its C++
// type.
class TTituloDerivado : public TCobTitulo
{
};
} // namespace

void TestCobTitulo::testFindInstanceOf()
{
    TCobTituloList lista;
    lista.Add(TCobTitulo());
    // Inserted and not added, so that the object keeps its derived type in the list.
    lista.Insert(1, std::make_unique<TTituloDerivado>());
    // The second argument is the position to start from. With true only the exact type matches, so
    // the plain title at 0 is passed over.
    QCOMPARE(lista.FindInstanceOf<TTituloDerivado>(true, 0), 1);
    // From position 1 only the derived title is left, which is not an exact match for the base;
    // with false, in the next line, it counts as one.
    QCOMPARE(lista.FindInstanceOf<TCobTitulo>(true, 1), -1);
    QCOMPARE(lista.FindInstanceOf<TCobTitulo>(false, 1), 1);
    // A start at or past the end finds nothing, and must do so without touching an item.
    QCOMPARE(lista.FindInstanceOf<TCobTitulo>(false, lista.Count()), -1);
    QCOMPARE(lista.FindInstanceOf<TCobTitulo>(true, lista.Count() + 5), -1);
}

QTEST_GUILESS_MAIN(TestCobTitulo)
#include "tst_cobTitulo.moc"
