/*
 * Sends a load list's trip to the SOAP monitoring service, or cancels it, and records the outcome
 * on the load list's row. The free functions pass calls to the installed service; in
 * TMonitoramentoViagemSoap both operations run through chama, which reads the company's settings,
 * checks them and turns a failure of the call into Mensagem. For a send, CarregaViagem fills the
 * trip from nested queries (deliveries, their invoices, their items), the service gets the object,
 * and MontaXmlSoap makes readable copies of request and answer. Codigo starts at -1 and becomes
 * the answer's Id, whose sign decides what is stored.
 */
#include "integrations/core/MonitoramentoViagemSoap.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QTimeZone>

using namespace SiviraFullWebService;

namespace {

// Stands in for the password in the request copy, which is handed to the caller and may be stored
// on the load list's row.
const QString kMascaraSenha = QStringLiteral("********");

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TMonitoramentoViagemSoap)
};

// The default while no service is installed. It fails by exception, unlike
// TMonitoramentoViagemSoap, which reports a failed call through Mensagem; Codigo is set before the
// throw so that a caller catching it still sees -1.
class SemServicoViagem final : public ServicoViagemMonitoramento
{
public:
    void EnviarViagemMonitoramento(QString &, QString &, int &Codigo, double, double, bool, QString &) override
    {
        Codigo = -1;
        throw Exception(semServico());
    }
    void CancelarViagemMonitoramento(int, const QString &, const QString &, double, QString &, int &Codigo, bool,
                                     QString &) override
    {
        Codigo = -1;
        throw Exception(semServico());
    }

private:
    static QString semServico()
    {
        return QCoreApplication::translate("ServicoViagemMonitoramento",
                                           "Serviço de monitoramento de viagens (SOAP) não instalado neste módulo.");
    }
};

// A local static exists from its first use, so Install works even while other units are still
// being initialised. The reference lets Install assign the pointer in place.
ServicoViagemMonitoramento *&instalado()
{
    static ServicoViagemMonitoramento *s = nullptr;
    return s;
}

// The copy's readings: local time, decimal point, "False"/"True".
QString textoCopia(const TPropriedadeSoap &p)
{
    // Lists never get here, because EscreveObjetoXml handles them first; the default branch serves
    // the text properties.
    switch (p.tipo) {
    case TTipoPropriedadeSoap::DataHora:
        // Since defineDataHora marks the database's clock as UTC, the copy shows it shifted by the
        // machine's offset: 10:00 in the database reads 07:00 in the copy on a machine at UTC-3.
        return p.valor.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The shortest form that reads back to the same number, without an exponent: 12.50 gives 12.5
    // and 1200 gives 1200.
    case TTipoPropriedadeSoap::Decimal: return QString::number(p.valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    case TTipoPropriedadeSoap::Booleano: return p.valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TTipoPropriedadeSoap::Inteiro: return QString::number(p.valor.toLongLong());
    default: return p.valor.toString();
    }
}

// The database's clock value marked as a UTC instant; a null value leaves
// the property empty.
void defineDataHora(TValorSoap<QDateTime> &propriedade, const TField &campo)
{
    if (campo.IsNull())
        return;
    const QDateTime valor = campo.AsDateTime();
    // The date and time are relabelled, not converted: 14:30 in the database becomes 14:30 UTC.
    propriedade.set(QDateTime(valor.date(), valor.time(), QTimeZone::utc()));
}

// A sum with one decimal, as the service takes delivery and trip totals.
double umaDecimal(double valor)
{
    // Rounds by formatting and reading back, so 1234.56 becomes 1234.6.
    return StrToFloat(FormatFloat(QStringLiteral("0.0"), valor));
}

QString texto(const TQuery &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

double numero(const TQuery &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsFloat();
}

// The load list's orders: its own unless it has transshipments, plus those
// of the load lists transshipped from it; their invoices in status "I".
const QString kNotasDoRomaneio = QStringLiteral(
    "with pedidos as ("
    " select p.sequencial_pedido, p.codigo_cliente, p.sequencial_local_entrega, p.ordem_carregamento, p.data_entrega,"
    " p.codigo_representante"
    " from kaldo_ven.romaneio r join kaldo_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio"
    " where r.sequencial_romaneio = :sequencial_romaneio and coalesce(r.possui_romaneio_transbordo, 0) = 0"
    " union all"
    " select p.sequencial_pedido, p.codigo_cliente, p.sequencial_local_entrega, p.ordem_carregamento, p.data_entrega,"
    " p.codigo_representante"
    " from kaldo_ven.romaneio r join kaldo_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio"
    " where r.sequencial_romaneio_mestre = :sequencial_romaneio and r.transbordo_carga = 1"
    "), notas as ("
    " select n.sequencial_nota_saida, n.nota_saida, n.serie, n.observacoes_corpo, n.observacoes_adicionais,"
    " n.peso_bruto, n.peso_liquido, n.valor_total, n.data_saida, p.sequencial_pedido, p.codigo_cliente,"
    " p.sequencial_local_entrega, p.ordem_carregamento, p.data_entrega, p.codigo_representante"
    " from pedidos p join kaldo_mat.nota_saida n on n.sequencial_pedido = p.sequencial_pedido"
    " where n.situacao = 'I')");

// The company, its settings, its city and the sales region are inner joins: if one of them is
// missing there is no row, and CarregaViagem loads nothing. The driver, the driver's phone and the
// weighing are left joins, so a load list without them still gives its trip.
void sqlViagem(TQuery &q)
{
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6160*/ select r.sequencial_romaneio, r.sequencial_transportadora, r.placa_veiculo, e.cgc,"
        " c.codigo_municipio_ibge, rv.codigo_regiao_venda, rv.nome nome_regiao, par.temperatura_minima,"
        " par.temperatura_maxima, par.tipo_monitoramento, f.nome nome_motorista, en.fone fone_motorista,"
        " pe.peso_bruto"
        " from kaldo_ven.romaneio r"
        " join kaldo_fis.empresa e on e.codigo_empresa = r.codigo_empresa"
        " join kaldo_fin.cep cp on cp.cep = e.cep"
        " join kaldo_fin.cidade c on c.id_cidade = cp.codigo_cidade"
        " join kaldo_fin.regiao_venda rv on rv.codigo_regiao_venda = r.codigo_regiao_venda"
        " join kaldo_ven.parametros par on par.codigo_empresa = r.codigo_empresa"
        " left join kaldo_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista"
        " left join kaldo_ven.entidade en on en.id_entidade = f.id_entidade"
        " left join kaldo_pec.pesagem pe on pe.id_pesagem = r.id_pesagem"
        " where r.sequencial_romaneio = :sequencial_romaneio"));
}

// One row per delivery: the order's place, else its client ("C" + code).
void sqlEntregas(TQuery &q)
{
    // The group key is "L" plus the place or "C" plus the client, so a client served both at a
    // place and at its own address gives two deliveries. Invoices of 100 and 50 for place 7, with
    // loading orders 3 and 5, become one row with sequence 5 and value 150. Where several clients
    // share a place, max picks one client code and one name. The window over the groups gives each
    // row the latest date of the whole load list. The -1 for a missing place is what sqlNotas
    // expects.
    q.SQL.SetText(kNotasDoRomaneio + QStringLiteral(
        " select g.grupo, max(g.ordem_carregamento) sequencia, coalesce(max(g.sequencial_local_entrega), -1) sequencial_local_entrega,"
        " max(g.codigo_cliente) codigo_cliente, max(g.codigo) codigo, max(g.referencia) referencia,"
        " max(g.latitude) latitude, max(g.longitude) longitude, max(g.endereco) endereco, max(g.bairro) bairro,"
        " max(g.cidade) cidade, sum(g.valor_total) valor, sum(g.peso_bruto) peso,"
        " max(max(g.estimativa)) over () estimativa"
        " from (select case when n.sequencial_local_entrega is null then 'C' || n.codigo_cliente"
        " else 'L' || n.sequencial_local_entrega end grupo,"
        " n.ordem_carregamento, n.sequencial_local_entrega, n.codigo_cliente, n.valor_total, n.peso_bruto,"
        " coalesce(n.data_entrega, n.data_saida) estimativa, cl.razao_social referencia,"
        " case when le.sequencial_local_entrega is null then cl.cgc else le.codigo_local end codigo,"
        " coalesce((case when le.sequencial_local_entrega is null then cl.latitude else le.latitude end)::numeric, 0) latitude,"
        " coalesce((case when le.sequencial_local_entrega is null then cl.longitude else le.longitude end)::numeric, 0) longitude,"
        " case when le.sequencial_local_entrega is null then coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, '')"
        " else coalesce(le.endereco, '') || ' ' || coalesce(le.numero, '') end endereco,"
        " case when le.sequencial_local_entrega is null then cl.bairro else le.bairro end bairro,"
        " ci.descricao cidade"
        " from notas n"
        " left join kaldo_fin.cliente cl on cl.codigo_cliente = n.codigo_cliente"
        " left join kaldo_fin.local_entrega le on le.sequencial_local_entrega = n.sequencial_local_entrega"
        " left join kaldo_fin.cep cp on cp.cep = case when le.sequencial_local_entrega is null then cl.cep else le.cep end"
        " left join kaldo_fin.cidade ci on ci.id_cidade = cp.codigo_cidade) g"
        " group by g.grupo"
        " order by sequencia, g.grupo"));
}

// The invoices of one delivery: of its place, or of its client without one.
void sqlNotas(TQuery &q)
{
    // Must select by the same rule sqlEntregas groups by, or invoices would be lost or repeated.
    // With place 7 the client is ignored and the invoices of all clients for that place come back;
    // with -1 only the invoices without a place of the given client do.
    q.SQL.SetText(kNotasDoRomaneio + QStringLiteral(
        " select n.sequencial_nota_saida, n.sequencial_pedido, n.nota_saida, n.serie, n.ordem_carregamento,"
        " cl.razao_social, coalesce(n.observacoes_corpo, '') || ' ' || coalesce(n.observacoes_adicionais, '') observacoes,"
        " n.peso_bruto, n.peso_liquido, n.valor_total, rep.codigo_representante, rep.razao_social nome_vendedor,"
        " rep.fone fone_vendedor, rep.e_mail email_vendedor"
        " from notas n"
        " left join kaldo_fin.cliente cl on cl.codigo_cliente = n.codigo_cliente"
        " left join kaldo_fin.representante rep on rep.codigo_representante = n.codigo_representante"
        " where coalesce(n.sequencial_local_entrega, -1) = :sequencial_local_entrega"
        " and (:sequencial_local_entrega <> -1 or n.codigo_cliente = :codigo_cliente)"
        " order by n.ordem_carregamento, n.nota_saida, n.sequencial_nota_saida"));
}

// The items of one invoice with, per product, the batches of the invoice's
// order and the order items' shipped gross weight.
void sqlItens(TQuery &q)
{
    // The lateral subqueries add up per order and product before joining, so several batches don't
    // multiply the invoice's item, and "on true" keeps an item without batches. The batches' own
    // tare is used if at least one has it, else one computed from the packaging. The shipped gross
    // weight is the recorded one in mode B, else net plus packaging: net 100, ten pieces of 0.1
    // each, a package of 0.5 and 4 units give 100 + 1.5 * 4 = 106. Days of validity are cut toward
    // zero: 36 hours left count as 1, and an expired batch goes negative.
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6160*/ select pr.codigo_produto, pr.descricao, um.descricao unidade, i.quantidade, i.valor_unitario,"
        " i.peso, coalesce(lt.peso_lotes, 0) peso_lotes, coalesce(lt.tara_lotes, lt.tara_calculada, 0) tara_lotes,"
        " coalesce(eb.peso_bruto_embarcado, 0) peso_bruto_embarcado, lt.fabricado_em, lt.valido_ate,"
        " trunc(extract(epoch from (lt.valido_ate - kaldo.sysdate())) / 86400) dias_validade"
        " from kaldo_ven.item_saida_produto i"
        " join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
        " left join kaldo_ven.embalagem em on em.id_embalagem = pr.id_embalagem"
        " left join kaldo_mat.unidade_medida um"
        " on um.codigo_unidade_medida = coalesce(i.codigo_unidade_medida, pr.codigo_unidade_medida)"
        " left join lateral (select min(le.data_producao) fabricado_em, min(le.data_validade) valido_ate,"
        " sum(ipl.peso) peso_lotes, sum(le.tara_total) tara_lotes,"
        " sum(coalesce(ipl.quantidade, pr.quantidade_embalagem, 1) * coalesce(pr.peso_embalagem_individual, 0)"
        " + coalesce(em.peso, 0) + coalesce(pr.peso_embalagem_coletiva, 0)) tara_calculada"
        " from kaldo_ven.item_pedido ip"
        " join kaldo_ven.item_pedido_lote ipl on ipl.sequencial_item_pedido = ip.sequencial_item_pedido"
        " left join kaldo_pcp.lote_entrada le on le.id_lote_entrada = ipl.id_lote"
        " where ip.sequencial_pedido = :sequencial_pedido and ip.sequencial_produto = i.sequencial_produto) lt on true"
        " left join lateral (select sum(case when ip.modo_embarque = 'B' then coalesce(ip.quantidade_peso_bruto, 0)"
        " else coalesce(ip.quantidade_peso, 0) + case when coalesce(pr.tipo_classificacao, ' ') = 'CCO' then 0"
        " else (coalesce(pr.peso_embalagem_individual, 0) * coalesce(pr.quantidade_embalagem, 0)"
        " + coalesce(em.peso, 0) + coalesce(pr.tara_producao, 0)) * coalesce(ip.quantidade_faturar, 0) end end)"
        " peso_bruto_embarcado"
        " from kaldo_ven.item_pedido ip"
        " where ip.sequencial_pedido = :sequencial_pedido and ip.sequencial_produto = i.sequencial_produto) eb on true"
        " where i.sequencial_nota_saida = :sequencial_nota_saida"
        " order by i.id_item_saida_produto"));
}

// Fills properties the export has no data for. A blank isn't empty, so EscreveObjetoXml writes it
// as a text element instead of an empty one.
const QString kUmBranco = QStringLiteral(" ");

// The code is the answer's Id; the message the Id and the service's text.
QString mensagemRetorno(const Retorno &resposta, int &Codigo)
{
    // A missing Id counts as 0, which the storing methods treat as not accepted; the initial -1
    // therefore means that no answer was read. Id 4312 with the text "OK" gives "4312 - OK".
    Codigo = int(resposta.Id.valor().value_or(0));
    return QString::number(Codigo) + QStringLiteral(" - ") + resposta.Mensagem.valor().value_or(QString());
}

// Expects the query already open on the invoice's items. The list is set even when there are no
// rows, and then appears in the copy as an empty element.
void carregaItens(TQuery &qItens, NotaFiscal &nota)
{
    TListaSoap itens;
    int sequencia = 0;
    for (qItens.First(); !qItens.Eof(); qItens.Next()) {
        auto item = std::make_unique<Item>();
        // Numbering restarts at 1 for each invoice; it is the position in the result, not a
        // database key.
        item->Sequencia.set(++sequencia);
        item->Codigo.set(texto(qItens, "codigo_produto"));
        item->Descricao.set(texto(qItens, "descricao"));
        item->Unidade.set(texto(qItens, "unidade"));
        item->Quantidade.set(numero(qItens, "quantidade"));
        item->ValorUnitario.set(numero(qItens, "valor_unitario"));
        item->PesoUnitario.set(numero(qItens, "peso"));
        item->PesoTotalLiquido.set(numero(qItens, "peso"));
        item->PesoLiquidoUnitario.set(0);
        item->CubagemUnitaria.set(0);
        // Gross weight comes from the batches if they weigh anything: 95.5 of product and 4.5 of
        // tare give 100. Otherwise the shipped gross weight of the order's items is used. The
        // exact comparison with 0 holds because the query replaces a missing sum by 0.
        const double pesoLotes = numero(qItens, "peso_lotes");
        item->PesoTotalBruto.set(pesoLotes == 0 ? numero(qItens, "peso_bruto_embarcado")
                                                : numero(qItens, "tara_lotes") + pesoLotes);
        item->DiasValidade.set(qItens.FieldByName(QStringLiteral("dias_validade")).AsInteger());
        // Both dates come from the order's batches, the earliest of each; without batches they are
        // null and the properties stay empty.
        defineDataHora(item->FabricadoEm, qItens.FieldByName(QStringLiteral("fabricado_em")));
        defineDataHora(item->ValidoAte, qItens.FieldByName(QStringLiteral("valido_ate")));
        item->Lote.set(kUmBranco);
        itens.push_back(std::move(item));
    }
    nota.Itens.set(std::move(itens));
}

} // namespace

ServicoViagemMonitoramento &ServicoViagemMonitoramento::Instance()
{
    static SemServicoViagem padrao;
    return instalado() ? *instalado() : padrao;
}

// Only the pointer is kept and nothing is deleted, so the caller still owns both services and must
// keep the installed one alive. The result may be null when nothing was installed; passing it back
// restores the earlier state either way.
ServicoViagemMonitoramento *ServicoViagemMonitoramento::Install(ServicoViagemMonitoramento *servico)
{
    ServicoViagemMonitoramento *anterior = instalado();
    instalado() = servico;
    return anterior;
}

// The service is looked up on each call, so one installed later is used from the next call on.
void EnviarViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Codigo, double CodigoEmpresa,
                               double SequencialRomaneio, bool Gravar, QString &Mensagem)
{
    ServicoViagemMonitoramento::Instance().EnviarViagemMonitoramento(XmlEnvio, XmlRetorno, Codigo, CodigoEmpresa,
                                                                     SequencialRomaneio, Gravar, Mensagem);
}

void CancelarViagemMonitoramento(int Protocolo, const QString &SequencialRomaneio, const QString &Cnpj,
                                 double CodigoEmpresa, QString &XmlRetorno, int &Codigo, bool Gravar, QString &Mensagem)
{
    ServicoViagemMonitoramento::Instance().CancelarViagemMonitoramento(Protocolo, SequencialRomaneio, Cnpj,
                                                                       CodigoEmpresa, XmlRetorno, Codigo, Gravar,
                                                                       Mensagem);
}

// The name also forms the element names of the copies, with "Response" appended for the answer.
QString NomeServico(TServico servico)
{
    return servico == TServico::ImportarViagem ? QStringLiteral("ImportarViagem") : QStringLiteral("CancelarViagem");
}

// Writes one object as an element and calls itself for the objects inside its lists, so a trip
// comes out with its deliveries, invoices and items nested. The order of the elements is the one
// in which Propriedades visits them.
void EscreveObjetoXml(QXmlStreamWriter &w, const QString &nome, const TRemotableSoap &Objeto)
{
    w.writeStartElement(nome);
    Objeto.Propriedades([&w](const TPropriedadeSoap &p) {
        const QString elemento = QString::fromLatin1(p.nome);
        // The empty case is settled before anything reads the value, so an unset property still
        // shows up by name in the copy.
        if (p.vazio || (p.tipo == TTipoPropriedadeSoap::Lista && p.entradas->empty())) {
            w.writeEmptyElement(elemento);
            return;
        }
        if (p.tipo == TTipoPropriedadeSoap::Lista) {
            w.writeStartElement(elemento);
            // Each entry is named after its own class, not after the property holding the list.
            for (const auto &entrada : *p.entradas)
                EscreveObjetoXml(w, entrada->NomeClasse(), *entrada);
            w.writeEndElement();
            return;
        }
        const QString valor = textoCopia(p);
        // A property can be set and still give no text, such as an empty string; it is then
        // written like an unset one.
        if (valor.isEmpty())
            w.writeEmptyElement(elemento);
        else
            w.writeTextElement(elemento, valor);
    });
    w.writeEndElement();
}

// Produces the copy for reading and storing only; the service call receives the object itself, so
// a change here doesn't alter what is sent.
QString MontaXmlSoap(const TRemotableSoap &Objeto, const QString &Login, TServico Servico, TFormaXml Forma,
                     const QString &Namespace)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("soap:Envelope"));
    // The standard identifiers shortened, as the copies always showed them.
    w.writeAttribute(QStringLiteral("xmlns:soap"), QStringLiteral("schemas.xmlsoap.org/soap/envelope/"));
    w.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("w3.org/2001/XMLSchema"));
    w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("w3.org/2001/XMLSchema-instance"));
    w.writeStartElement(QStringLiteral("Body"));
    const QString operacao = NomeServico(Servico);
    if (Forma == TFormaXml::Envio) {
        w.writeStartElement(operacao);
        w.writeAttribute(QStringLiteral("xmlns"), Namespace);
        w.writeTextElement(QStringLiteral("Login"), Login);
        // The mask goes in instead of the password, which isn't even a parameter of this function.
        w.writeTextElement(QStringLiteral("Senha"), kMascaraSenha);
        EscreveObjetoXml(w, Objeto.NomeClasse(), Objeto);
    } else {
        w.writeStartElement(operacao + QStringLiteral("Response"));
        w.writeAttribute(QStringLiteral("xmlns"), Namespace);
        // The answer takes the operation's response name instead of its class name, so that name
        // appears twice, one inside the other.
        EscreveObjetoXml(w, operacao + QStringLiteral("Response"), Objeto);
    }
    // Closes the elements still open (the operation, Body and the envelope), which is why none of
    // them is closed by hand above.
    w.writeEndDocument();
    // The declaration is put in front by hand, and the trim removes the line breaks that automatic
    // formatting leaves at the ends, so the copy starts with the declaration and ends with exactly
    // one line break.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + texto.trimmed() + QLatin1Char('\n');
}

// A company without a row gets the structure's defaults with encontrado unset, not an error.
TParametrosMonitoramentoSoap TMonitoramentoViagemSoap::LeParametros(double CodigoEmpresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6160*/ select utiliza_monitoramento_viagem, web_service_url, web_service_usuario, web_service_senha,"
        " web_service_host, codigo_cancelamento, caminho_exportacao_xml, layout_integracao, tipo_monitoramento"
        " from kaldo_ven.parametros where codigo_empresa = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa);
    q.Open();
    TParametrosMonitoramentoSoap p;
    if (q.IsEmpty())
        return p;
    p.encontrado = true;
    p.utilizaMonitoramentoViagem = q.FieldByName(QStringLiteral("utiliza_monitoramento_viagem")).AsInteger();
    p.layoutIntegracao = texto(q, "layout_integracao");
    p.url = texto(q, "web_service_url");
    p.usuario = texto(q, "web_service_usuario");
    p.senha = texto(q, "web_service_senha");
    p.codigoCancelamento = texto(q, "codigo_cancelamento");
    p.tipoMonitoramento = texto(q, "tipo_monitoramento");
    return p;
}

// False has two meanings, told apart by Mensagem: still empty when the company doesn't use this
// service or layout, filled when a setting is missing. Only the first missing setting is named.
// Mensagem must be empty on entry, because the result rests on it; both public methods clear it
// first.
bool TMonitoramentoViagemSoap::configurado(const TParametrosMonitoramentoSoap &p, QString &Mensagem)
{
    if (p.utilizaMonitoramentoViagem != 1 || p.layoutIntegracao.trimmed() != QLatin1String("R"))
        return false;
    if (p.url.trimmed().isEmpty())
        Mensagem = Textos::tr("URL do webservice não está parametrizado!");
    else if (p.usuario.trimmed().isEmpty())
        Mensagem = Textos::tr("O Usuário do webservice não está parametrizado!");
    else if (p.senha.isEmpty())
        Mensagem = Textos::tr("A Senha do webservice não está parametrizado!");
    return Mensagem.isEmpty();
}

// The frame shared by sending and cancelling. The settings are read outside the try, so a database
// error there reaches the caller as an exception, while a failure inside chamada becomes Mensagem.
// That includes a failure to store the result after the service has answered: Codigo then already
// holds the answer's Id while Mensagem tells of the failure.
void TMonitoramentoViagemSoap::chama(double CodigoEmpresa, QString &Mensagem, const QString &registro,
                                     const std::function<void(const TParametrosMonitoramentoSoap &)> &chamada)
{
    const TParametrosMonitoramentoSoap p = LeParametros(CodigoEmpresa);
    if (!configurado(p, Mensagem))
        return;
    try {
        chamada(p);
    } catch (const EFalhaServico &falha) {
        // A lost or unreadable answer: in words, for the load list.
        const QString frase = falha.Para({registro, Textos::tr("no sistema de monitoramento de viagens")});
        // An error text may quote what was sent, so the password is masked before the message
        // reaches the caller.
        Mensagem = Textos::tr("Falha no envio do XML. Erro: ") + MaskSecrets(frase, {p.senha});
    } catch (const std::exception &falha) {
        Mensagem = Textos::tr("Falha no envio do XML. Erro: ") + MaskSecrets(MessageOf(falha), {p.senha});
    }
}

// A failure before the answer leaves Codigo at -1 and skips the storing, so the load list's row
// keeps its previous state.
void TMonitoramentoViagemSoap::EnviarViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Codigo,
                                                         double CodigoEmpresa, double SequencialRomaneio, bool Gravar,
                                                         QString &Mensagem)
{
    // All outputs are reset first, because chama can return without running the call and the
    // caller would otherwise see values from an earlier one.
    XmlEnvio.clear();
    XmlRetorno.clear();
    Mensagem.clear();
    Codigo = -1;
    const QString registro = Textos::tr("a viagem do romaneio %1").arg(TextoNumeroModulo(SequencialRomaneio));
    chama(CodigoEmpresa, Mensagem, registro, [&](const TParametrosMonitoramentoSoap &p) {
        const auto servico = GetSiviraFullWebServiceSoap(false, p.url);
        Viagem viagem;
        CarregaViagem(viagem, SequencialRomaneio);
        // Made before the call, so the caller still has the request copy when the service fails.
        XmlEnvio = MontaXmlSoap(viagem, p.usuario, TServico::ImportarViagem, TFormaXml::Envio, p.url);
        const Retorno resposta = servico->ImportarViagem(p.usuario, p.senha, viagem);
        XmlRetorno = MontaXmlSoap(resposta, p.usuario, TServico::ImportarViagem, TFormaXml::Retorno, p.url);
        // Must come before the storing, since it sets the Codigo that GravaEnvioMonitoramento
        // writes.
        Mensagem = mensagemRetorno(resposta, Codigo);
        if (Gravar)
            GravaEnvioMonitoramento(XmlEnvio, XmlRetorno, Codigo, SequencialRomaneio);
    });
}

// Takes the same path as sending, but without a request copy: the service gets the protocol, the
// load list and the CNPJ from the caller, and the cancellation code from the company's settings.
void TMonitoramentoViagemSoap::CancelarViagemMonitoramento(int Protocolo, const QString &SequencialRomaneio,
                                                           const QString &Cnpj, double CodigoEmpresa,
                                                           QString &XmlRetorno, int &Codigo, bool Gravar,
                                                           QString &Mensagem)
{
    XmlRetorno.clear();
    Mensagem.clear();
    Codigo = -1;
    const QString registro = Textos::tr("o cancelamento da viagem do romaneio %1").arg(SequencialRomaneio);
    chama(CodigoEmpresa, Mensagem, registro, [&](const TParametrosMonitoramentoSoap &p) {
        const auto servico = GetSiviraFullWebServiceSoap(false, p.url);
        const Retorno resposta =
            servico->CancelarViagem(p.usuario, p.senha, Protocolo, SequencialRomaneio, Cnpj, p.codigoCancelamento);
        XmlRetorno = MontaXmlSoap(resposta, p.usuario, TServico::CancelarViagem, TFormaXml::Retorno, p.url);
        Mensagem = mensagemRetorno(resposta, Codigo);
        // The load list's number travels as text to the service and is turned into a number only
        // here, for the update.
        if (Gravar)
            GravaCancelamentoMonitoramento(Codigo, StrToFloat(SequencialRomaneio));
    });
}

// Both copies are stored whatever the code. Code 4312 sets status A, the time, the database user
// and protocol 4312; code 0 sets status P and clears those three columns, since a case without
// else gives null. A repeated send that is refused therefore wipes the earlier protocol.
void TMonitoramentoViagemSoap::GravaEnvioMonitoramento(const QString &XmlEnvio, const QString &XmlRetorno, int Codigo,
                                                       double SequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6160*/ update kaldo_ven.romaneio"
        " set xml_envio_monitoramento = :xml_envio, xml_retorno_monitoramento = :xml_retorno,"
        " status_monitoramento = case when :codigo > 0 then 'A' else 'P' end,"
        " data_envio_monitoramento = case when :codigo > 0 then kaldo.sysdate() end,"
        " usuario_envio_monitoramento = case when :codigo > 0 then upper(session_user) end,"
        " protocolo_envio_moni = case when :codigo > 0 then :codigo end"
        " where sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("xml_envio")).SetAsString(XmlEnvio);
    q.ParamByName(QStringLiteral("xml_retorno")).SetAsString(XmlRetorno);
    q.ParamByName(QStringLiteral("codigo")).SetAsInteger(Codigo);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

void TMonitoramentoViagemSoap::GravaCancelamentoMonitoramento(int Codigo, double SequencialRomaneio)
{
    // A refused cancellation leaves the row untouched, so the trip keeps the status of its send.
    // An accepted one changes only the status and the cancellation's time and user; the protocol
    // and the copies of the send remain.
    if (Codigo <= 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 6160*/ update kaldo_ven.romaneio"
        " set status_monitoramento = 'C', data_cancelamento_moni = kaldo.sysdate(),"
        " usuario_cancelamento_moni = upper(session_user)"
        " where sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

// Fills the trip from the top down: one row for the trip, then for each delivery its invoices and
// for each invoice its items. When the load list isn't found, the object is left as it came.
void TMonitoramentoViagemSoap::CarregaViagem(Viagem &Viagem, double SequencialRomaneio)
{
    TQuery qViagem;
    sqlViagem(qViagem);
    qViagem.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    qViagem.Open();
    if (qViagem.IsEmpty())
        return;

    // The conversion to an integer keeps all digits; formatting the double directly would turn
    // 1234567 into 1.23457e+06.
    Viagem.Identificador.set(QString::number(qlonglong(SequencialRomaneio)));
    // These ids are set to 0 instead of being left out, so they count as filled.
    for (TValorSoap<qint64> *zero : {&Viagem.IdCliente, &Viagem.IdEmbarcador, &Viagem.IdUnidade, &Viagem.IdCooperativa})
        zero->set(0);
    Viagem.CNPJUnidade.set(texto(qViagem, "cgc"));
    Viagem.IdTransportadora.set(qViagem.FieldByName(QStringLiteral("sequencial_transportadora")).AsLargeInt());
    Viagem.CodigoOrigem.set(texto(qViagem, "codigo_municipio_ibge"));
    Viagem.Origem.set(kUmBranco);
    Viagem.Produto.set(kUmBranco);
    Viagem.Observacoes.set(kUmBranco);
    Viagem.CodigoDestino.set(texto(qViagem, "codigo_regiao_venda"));
    Viagem.Destino.set(texto(qViagem, "nome_regiao"));
    Viagem.TemperaturaMinima.set(qViagem.FieldByName(QStringLiteral("temperatura_minima")).AsInteger());
    Viagem.TemperaturaMaxima.set(qViagem.FieldByName(QStringLiteral("temperatura_maxima")).AsInteger());
    Viagem.Motorista.set(texto(qViagem, "nome_motorista"));
    Viagem.FoneMotorista.set(texto(qViagem, "fone_motorista"));
    Viagem.Placa.set(texto(qViagem, "placa_veiculo"));
    Viagem.Tipo.set(texto(qViagem, "tipo_monitoramento"));
    Viagem.Peso.set(numero(qViagem, "peso_bruto"));
    Viagem.Cubagem.set(0);
    Viagem.ViagemPrioritaria.set(0);

    TQuery qEntregas;
    sqlEntregas(qEntregas);
    qEntregas.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    qEntregas.Open();
    // The two inner queries get their text once here and are only bound and reopened inside the
    // loops.
    TQuery qNotas;
    sqlNotas(qNotas);
    TQuery qItens;
    sqlItens(qItens);

    TListaSoap entregas;
    double valorViagem = 0;
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    for (qEntregas.First(); !qEntregas.Eof(); qEntregas.Next()) {
        auto entrega = std::make_unique<Entrega>();
        entrega->Sequencia.set(qEntregas.FieldByName(QStringLiteral("sequencia")).AsLargeInt());
        entrega->Codigo.set(texto(qEntregas, "codigo"));
        entrega->Referencia.set(texto(qEntregas, "referencia"));
        entrega->Latitude.set(numero(qEntregas, "latitude"));
        entrega->Longitude.set(numero(qEntregas, "longitude"));
        // Start and end take the same date. As sqlEntregas gives all rows the load list's latest
        // date, the deliveries don't differ in it either.
        defineDataHora(entrega->EstimativaInicio, qEntregas.FieldByName(QStringLiteral("estimativa")));
        defineDataHora(entrega->EstimativaFim, qEntregas.FieldByName(QStringLiteral("estimativa")));
        entrega->Cubagem.set(0);
        entrega->Endereco.set(texto(qEntregas, "endereco"));
        entrega->Bairro.set(texto(qEntregas, "bairro"));
        entrega->Cidade.set(texto(qEntregas, "cidade"));
        entrega->Valor.set(umaDecimal(numero(qEntregas, "valor")));
        entrega->Peso.set(umaDecimal(numero(qEntregas, "peso")));
        // Adds the unrounded value, so rounding happens once for the trip: two deliveries of 10.04
        // are sent as 10.0 each, but the trip totals 20.08 and is sent as 20.1.
        valorViagem += numero(qEntregas, "valor");
        // Keeps the earliest start, and the test on the last delivery's end keeps the latest; a
        // delivery without a date is skipped. The minimum and maximum would begin to differ only
        // if the query gave dates per delivery.
        if (const auto &e = entrega->EstimativaInicio.valor(); e && (!inicio || *e < *inicio))
            inicio = *e;
        if (const auto &e = entrega->EstimativaFim.valor(); e && (!fim || *e > *fim))
            fim = *e;

        qNotas.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
        // Passes on the -1 of a delivery without a place, which makes sqlNotas select by the
        // client bound next.
        qNotas.ParamByName(QStringLiteral("sequencial_local_entrega")).SetAsLargeInt(
            qEntregas.FieldByName(QStringLiteral("sequencial_local_entrega")).AsLargeInt());
        qNotas.ParamByName(QStringLiteral("codigo_cliente")).SetAsLargeInt(
            qEntregas.FieldByName(QStringLiteral("codigo_cliente")).AsLargeInt());
        // Closed before opening, so that the statement runs again with this delivery's values.
        qNotas.Close();
        qNotas.Open();
        TListaSoap notas;
        for (qNotas.First(); !qNotas.Eof(); qNotas.Next()) {
            auto nota = std::make_unique<NotaFiscal>();
            nota->Numero.set(texto(qNotas, "nota_saida"));
            nota->Serie.set(qNotas.FieldByName(QStringLiteral("serie")).AsInteger());
            nota->Sequencia.set(qNotas.FieldByName(QStringLiteral("ordem_carregamento")).AsLargeInt());
            nota->Referencia.set(texto(qNotas, "razao_social"));
            nota->Observacoes.set(texto(qNotas, "observacoes"));
            nota->Peso.set(numero(qNotas, "peso_bruto"));
            nota->PesoLiquido.set(numero(qNotas, "peso_liquido"));
            nota->Valor.set(numero(qNotas, "valor_total"));
            nota->Cubagem.set(0);
            // The dates come from the delivery's row, not from the invoice's, so an invoice agrees
            // with the delivery holding it.
            defineDataHora(nota->EstimativaInicio, qEntregas.FieldByName(QStringLiteral("estimativa")));
            defineDataHora(nota->EstimativaFim, qEntregas.FieldByName(QStringLiteral("estimativa")));
            nota->CodigoVendedor.set(texto(qNotas, "codigo_representante"));
            nota->NomeVendedor.set(texto(qNotas, "nome_vendedor"));
            nota->FoneVendedor.set(texto(qNotas, "fone_vendedor"));
            nota->EmailVendedor.set(texto(qNotas, "email_vendedor"));
            // The query supplies only the seller's contact data, so the properties of the other
            // three roles get a blank.
            for (TValorSoap<QString> *branco :
                 {&nota->CodigoPromotor, &nota->CodigoSupervisor, &nota->CodigoGerente, &nota->NomePromotor,
                  &nota->NomeSupervisor, &nota->NomeGerente, &nota->FonePromotor, &nota->FoneSupervisor,
                  &nota->FoneGerente, &nota->EmailPromotor, &nota->EmailSupervisor, &nota->EmailGerente})
                branco->set(kUmBranco);
            nota->TipoOperacao.set(QStringLiteral("E"));
            nota->DivisaoEmpresarial.set(1);

            qItens.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsLargeInt(
                qNotas.FieldByName(QStringLiteral("sequencial_nota_saida")).AsLargeInt());
            // The order is needed besides the invoice, because batches and shipped weights hang on
            // the order's items.
            qItens.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(
                qNotas.FieldByName(QStringLiteral("sequencial_pedido")).AsLargeInt());
            qItens.Close();
            qItens.Open();
            carregaItens(qItens, *nota);
            // The list takes ownership, so nota is null from here on; its items must be loaded
            // before this.
            notas.push_back(std::move(nota));
        }
        entrega->NotasFiscais.set(std::move(notas));
        entregas.push_back(std::move(entrega));
    }
    Viagem.Entregas.set(std::move(entregas));
    // An empty load list still gets an empty delivery list and a total of 0.
    Viagem.Valor.set(umaDecimal(valorViagem));
    // Without a dated delivery both limits stay unset and appear in the copy as empty elements.
    if (inicio)
        Viagem.EstimativaInicio.set(*inicio);
    if (fim)
        Viagem.EstimativaFim.set(*fim);
}
