#pragma once
// What the tests of the bank-slip registration client share: the fake
// service with the five settings pointing at it, the waits and trace lines
// recorded instead of made, a fixed local clock, the slip run's company,
// payer, bank 237 and its account with three titles given bank numbers, the
// console-like titles and template queries over them, and the progress
// log's lines read back with their colour.
#include "BoletoRunFixtura.h"

#include "boleto/core/U_PlugBoletoCliente.h"
#include "platform/core/Espera.h"
#include "platform/core/TQuery.h"
#include "support/FakePlugBoleto.h"
#include "support/ScopedSetting.h"

#include <QTextBlock>
#include <QTextEdit>

namespace PlugBoletoFixtura {

inline const QByteArray kToken = "tk-Segredo&9;x";

class Servico
{
public:
    Servico()
        : m_endereco(ConfiguracaoPlugBoleto::Endereco, fake.url().toString().toUtf8()),
          m_download(ConfiguracaoPlugBoleto::EnderecoDownload, fake.urlDownload().toString().toUtf8() + "/"),
          m_cnpjSh(ConfiguracaoPlugBoleto::CnpjSh, "01001001000113"),
          m_token(ConfiguracaoPlugBoleto::TokenSh, kToken),
          m_cedente(ConfiguracaoPlugBoleto::CnpjCedente, "11222333000181")
    {
        m_esperaAnterior = DefineEspera([this](int ms) { esperas << ms; });
        m_traceAnterior = DefineTracePlugBoleto([this](const QString &linha) { trace << linha; });
        m_relogioAnterior = DefineRelogioPlugBoleto([] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)); });
    }
    ~Servico()
    {
        DefineEspera(m_esperaAnterior);
        DefineTracePlugBoleto(m_traceAnterior);
        DefineRelogioPlugBoleto(m_relogioAnterior);
    }
    Servico(const Servico &) = delete;
    Servico &operator=(const Servico &) = delete;

    FakePlugBoleto fake;
    QList<int> esperas;
    QStringList trace;

    // Every request either host received.
    QList<FakePeer::Request> pedidos() const { return fake.api().requests() + fake.download().requests(); }

private:
    ScopedSetting m_endereco, m_download, m_cnpjSh, m_token, m_cedente;
    std::function<void(int)> m_esperaAnterior;
    TTracePlugBoleto m_traceAnterior;
    std::function<QDateTime()> m_relogioAnterior;
};

// Bank 237's account 10 registers with the service; its template has three
// sentences, the fine's value in the second.
inline void cadastros(DbFixture &db)
{
    BoletoRunFixtura::carregaCadastros(db);
    db.exec(QStringLiteral(
        "update kaldo_fin.conta_corrente set tipo_remessa = 'PM', tipo_impressao_plugboleto = 2"
        " where sequencial_conta_corrente = 10;"
        "update kaldo_fin.banco set local_pagamento = 'PAGÁVEL EM QUALQUER BANCO',"
        " observacao_boleto = 'Não receber após 30 dias. Multa de R$ <valor_multa> após o vencimento. Sem ponto final'"
        " where codigo_banco = 237;"
        "update kaldo_fin.titulo_receber set numero_titulo_banco = '0000' || sequencial_titulo_receber::text;"));
}

// The console's titles query over the fixture; extra gives per title
// (sequence, DESCONTO_ABATIMENTO, VALOR_MULTA, DIAS_PROTESTO).
inline QString sqlTitulos(const QString &extra = QStringLiteral("(0, 0.0, 0.0, 0)"))
{
    return QStringLiteral(
               "select t.sequencial_titulo_receber, b.local_pagamento, c.numero_conta as conta_corrente_default,"
               "       c.digito as digito_conta_corrente_default, t.id_especie_cobranca, t.codigo_banco,"
               "       cl.cgc as cnpj_cliente, cl.numero as endereco_numero_plugboleto, cl.bairro, cl.cep,"
               "       'JOINVILLE' as cidade, cl.endereco, 'Brasil' as \"SacadoEnderecoPais\", 'SC' as uf,"
               "       cl.razao_social as nome_cliente, t.data_emissao, t.data_vencimento, t.numero_titulo_banco,"
               "       t.numero_titulo, t.valor, 'N' as aceite_cobranca, t.data_desconto, t.desconto, t.multa,"
               "       c.sequencial_conta_corrente as seq_conta_corrente_default,"
               "       coalesce(x.desconto_abatimento, 0) as desconto_abatimento,"
               "       coalesce(x.valor_multa, 0) as valor_multa, coalesce(x.dias_protesto, 0) as dias_protesto,"
               "       t.id_integracao_plugboleto, c.tipo_impressao_plugboleto"
               "  from kaldo_fin.titulo_receber t"
               "  join kaldo_fin.banco b on b.codigo_banco = t.codigo_banco"
               "  join kaldo_fin.conta_corrente c on c.sequencial_conta_corrente = b.sequencial_conta_corrente"
               "  left join kaldo_fin.cliente cl on cl.codigo_cliente = t.codigo_cliente"
               "  left join (values %1) x(seq, desconto_abatimento, valor_multa, dias_protesto)"
               "         on x.seq = t.sequencial_titulo_receber"
               " order by t.sequencial_titulo_receber")
        .arg(extra);
}

// The titles query and the template query, which binds the current title's
// bank when it opens.
struct Consultas
{
    TQuery titulos, modelo;
    int aberturasModelo = 0;

    explicit Consultas(const QString &extra = QStringLiteral("(0, 0.0, 0.0, 0)"))
    {
        titulos.SQL.SetText(sqlTitulos(extra));
        titulos.Open();
        modelo.SQL.SetText(QStringLiteral("select observacao_boleto from kaldo_fin.banco where codigo_banco = :BANCO"));
        modelo.BeforeOpen = [this](TDataSet &) {
            ++aberturasModelo;
            modelo.ParamByName(QStringLiteral("BANCO")).SetAsFloat(titulos.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat());
        };
    }
};

struct LinhaLog
{
    QString texto;
    QColor cor;
    bool negrito = false;
};

inline QList<LinhaLog> linhasLog(const QTextEdit &log)
{
    QList<LinhaLog> linhas;
    for (QTextBlock b = log.document()->begin(); b.isValid(); b = b.next()) {
        const QTextCharFormat f = b.begin() != b.end() ? b.begin().fragment().charFormat() : b.charFormat();
        linhas.append({b.text(), f.foreground().color(), f.fontWeight() == QFont::Bold});
    }
    return linhas;
}

inline QStringList textosLog(const QTextEdit &log)
{
    QStringList textos;
    for (const LinhaLog &l : linhasLog(log))
        textos << l.texto;
    return textos;
}

} // namespace PlugBoletoFixtura
