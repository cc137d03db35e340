#pragma once
// What the slip run's tests share: a company, a payer, bank 237 with its
// default account and agency, a collection species and three open titles,
// the selection keys written on the application's own session, a shell
// recorder for the end output and the private folder's slips, a run output
// that records its boxes, a company logo.
#include "boleto/core/U_BoletoGeracao.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ShellService.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <memory>

namespace BoletoRunFixtura {

class ShellGravador : public ShellService
{
public:
    QStringList abertos, impressos;
    bool Open(const QString &path) override
    {
        abertos << path;
        return true;
    }
    bool Print(const QString &path) override
    {
        impressos << path;
        return true;
    }
    // In place of the shell before it, its lists empty, until desinstalar
    // puts that one back.
    void instalar()
    {
        abertos.clear();
        impressos.clear();
        m_anterior = ShellService::Install(this);
    }
    void desinstalar() { ShellService::Install(m_anterior); }

private:
    ShellService *m_anterior = nullptr;
};

inline void carregaCadastros(DbFixture &db)
{
    db.exec(QStringLiteral(
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, endereco, numero, bairro, cep, cidade, uf)"
        " values (1, 'EMPRESA TESTE', '11222333000181', 'RUA A', '10', 'CENTRO', '89200000', 'JOINVILLE', 'SC');"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values (700, 700, 'PAGADOR');"
        "insert into kaldo_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc, tipo_pessoa, endereco, numero,"
        " bairro, cep) values (700, 500, 'CLIENTE PAGADOR LTDA', '99888777000166', 'J', 'RUA B', '20', 'BAIRRO',"
        " '89201100');"
        "insert into kaldo_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, sequencial_conta_corrente)"
        " values (237, 'BRADESCO', 'C', 10);"
        "insert into kaldo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)"
        " values (1, 237, '3312', '5');"
        "insert into kaldo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco,"
        " codigo_empresa, numero_conta, digito, nome, codigo_cedente, digito_cedente, numero_boleto,"
        " flag_mensagem, quantidade_resta_msg) values (10, 1, 237, 1, '778899', '1', 'COBRANCA TESTE',"
        " '1234567', '8', 100, 0, 0);"
        "insert into kaldo_fin.carteira (codigo_carteira, carteira_impressao, especie_boleto)"
        " values ('09', '09', 'DM');"
        "insert into kaldo_fin.especie_cobranca (id_especie_cobranca, tipo, codigo_carteira, multa)"
        " values (1, 'CO', '09', 2);"
        "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local,"
        " codigo_cliente, numero_titulo, data_emissao, data_vencimento, valor, codigo_banco, id_especie_cobranca,"
        " situacao_aprovacao) values"
        " (1, 1, 1, 500, '000101', date '2026-12-01', date '2027-01-05', 150.25, 237, 1, 'A'),"
        " (2, 1, 1, 500, '000102', date '2026-12-01', date '2027-02-05', 200.00, 237, 1, 'A'),"
        " (3, 1, 1, 500, '000103', date '2026-12-01', date '2027-03-05', 300.00, 237, 1, 'A');"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, nota_saida,"
        " situacao) values (0, 0, 91, 3000, 'I'), (0, 0, 92, 1000, 'I');"
        "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
        " values (1, 91), (2, 92), (3, 92);"));
}

// The employee row of the session's user in the given mode.
inline void modoUsuario(DbFixture &db, const QString &modo)
{
    db.exec(QStringLiteral("insert into kaldo_rh.funcionario (username, modo_emissao_documento_edoc)"
                           " values (upper(session_user), '%1')").arg(modo));
}

// The run's database: the fixture's records, the session's user in the
// given mode.
inline std::unique_ptr<DbFixture> bancoDoRun(const QString &modo)
{
    auto db = std::make_unique<DbFixture>();
    db->dataBase();
    carregaCadastros(*db);
    modoUsuario(*db, modo);
    return db;
}

// Keys of KALDO.CLAUSULA_IN live in the application's session.
inline void chave(int chave, const QList<double> &numeros)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("insert into kaldo.clausula_in (chave, numero) values (:CHAVE, :NUMERO)"));
    for (double n : numeros) {
        q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
        q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(n);
        q.ExecSQL();
    }
}

inline QStringList slipsDaPasta()
{
    return QDir(PrivateTempFolder::Path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

inline void limpaPasta()
{
    QDir pasta(PrivateTempFolder::Path());
    for (const QString &f : pasta.entryList(QDir::Files))
        pasta.remove(f);
}

// Moves the fixture's bank to another code, with its agency, account and titles.
inline QString trocaBanco(int codigo)
{
    return QStringLiteral("update kaldo_fin.banco set codigo_banco = %1;"
                          "update kaldo_fin.agencia set codigo_banco = %1;"
                          "update kaldo_fin.conta_corrente set codigo_banco = %1;"
                          "update kaldo_fin.titulo_receber set codigo_banco = %1;")
        .arg(codigo);
}

// A run output that keeps the error boxes' texts and answers the rest
// quietly (no console, no notices sent).
inline TSaidaGeracaoBoleto saidaGravada(QStringList &erros)
{
    TSaidaGeracaoBoleto s;
    s.Erro = [&erros](const QString &t) { erros << t; };
    s.ExibirMensagemNossoNumero = [](const QString &) {};
    s.ConsoleNotaAvulsa = [] { return false; };
    s.Notificacao.ConsoleExiste = [] { return false; };
    s.Notificacao.LogVermelho = [](const QString &) {};
    s.Notificacao.Aviso = [](const QString &) {};
    s.Notificacao.Notificar = [](const TListaNotificacoes &) { return true; };
    return s;
}

// A plain PNG logo of the given size.
inline QByteArray logotipoPng(int largura = 240, int altura = 100, QColor cor = Qt::darkBlue)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}

inline QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace BoletoRunFixtura
