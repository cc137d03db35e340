/*
 * Keeps one table of the console's entries and derives the rest from it: lookup by value, lookup
 * by typed name and the list of names for messages. A chooser first runs the entry's query, whose
 * first column is the id, and then passes the chosen ids to AbreConsole. That writes them under a
 * clause key, or takes the first id as an argument, and runs the entry on a console that lives
 * just for the call. The table and the two switches must agree with the enum, so a new entry
 * touches all of them.
 */
#include "EntradasConsole.h"

#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"

#include <QStringList>
#include <stdexcept>

namespace {

// The key of KALDO.CLAUSULA_IN under which the demo hands service notes
// over; the console reads it from the entry's argument.
constexpr int kChaveNFSe = 30;

// The key is emptied first, since rows left under it by an earlier hand-over would join the new
// ids. Viagem and Romaneio both use 14, so one could otherwise receive the other's ids.
void entregar(int chave, const QList<qlonglong> &ids)
{
    LimpaClausulaIn(chave);
    for (qlonglong id : ids)
        InsereClausulaIn(chave, id);
}

// The console as its callers make it: created, held in F_eDoc while the
// entry runs, freed after.
class ConsoleAberto
{
public:
    ConsoleAberto() : m_console(TForm::Create<TF_eDoc>()) { F_eDoc = m_console; }
    ~ConsoleAberto()
    {
        // The global is reset before the form is freed, so F_eDoc does not point at a freed
        // console. Being in a destructor, this also runs when the entry throws.
        F_eDoc = nullptr;
        m_console->Free();
    }
    TF_eDoc *operator->() const { return m_console; }

private:
    TF_eDoc *m_console;
};

} // namespace

const QList<DescricaoEntrada> &EntradasConsole()
{
    // Built on the first call and kept for the program's life, which is what lets Descricao return
    // a reference into it.
    static const QList<DescricaoEntrada> entradas = {
        {EntradaConsole::NFe, QStringLiteral("nfe"), QStringLiteral("NF-e"), false},
        {EntradaConsole::NFSe, QStringLiteral("nfse"), QStringLiteral("NFS-e"), true},
        {EntradaConsole::CTe, QStringLiteral("cte"), QStringLiteral("CT-e"), true},
        {EntradaConsole::Viagem, QStringLiteral("viagem"), QStringLiteral("Viagem"), true},
        {EntradaConsole::Romaneio, QStringLiteral("romaneio"), QStringLiteral("Romaneio"), true},
        {EntradaConsole::OrdemCompra, QStringLiteral("ordem-compra"), QStringLiteral("Ordem de compra"), false},
        {EntradaConsole::Cupom, QStringLiteral("cupom"), QStringLiteral("Cupom (NFC-e, CF-e SAT)"), false},
    };
    return entradas;
}

const DescricaoEntrada &Descricao(EntradaConsole entrada)
{
    for (const DescricaoEntrada &d : EntradasConsole()) {
        if (d.entrada == entrada)
            return d;
    }
    // Reached when an enum value has no row in the table, so each new value needs one.
    throw std::logic_error("entrada sem descrição");
}

std::optional<EntradaConsole> EntradaPorNome(const QString &nome)
{
    for (const DescricaoEntrada &d : EntradasConsole()) {
        // Whole names are compared, without outer blanks or case: " NFe " finds NFe, while "nf"
        // finds nothing and gives nullopt.
        if (d.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return d.entrada;
    }
    return std::nullopt;
}

QString NomesEntradas()
{
    QStringList nomes;
    for (const DescricaoEntrada &d : EntradasConsole())
        nomes << d.nome;
    return nomes.join(QStringLiteral(", "));
}

QString SqlDocumentosEntrada(EntradaConsole entrada)
{
    switch (entrada) {
    case EntradaConsole::NFe:
        // The coalesce matters: with a null especie the comparison would yield null and the note
        // would drop out. The left join keeps notes whose recipient has no entity row, with an
        // empty name.
        return QStringLiteral(
            "select n.id_nota_fiscal \"Id\", n.codigo_empresa \"Empresa\", n.especie \"Espécie\", n.serie \"Série\",\n"
            "       n.numero_documento \"Número\", kaldo_nfe.descricao_situacao(n.situacao) \"Situação\",\n"
            "       to_char(n.data_emissao, 'DD/MM/YYYY') \"Emissão\", e.nome \"Destinatário\"\n"
            "  from kaldo_nfe.nota_fiscal n\n"
            "  join kaldo_nfe.vw_nfe2 v on v.id_nota_fiscal = n.id_nota_fiscal\n"
            "  left join kaldo_ven.entidade e on e.id_entidade = n.id_entidade_dest\n"
            " where v.visualizar = 1 and coalesce(n.especie, '') <> 'NFSE'\n"
            " order by n.codigo_empresa, n.serie, n.numero_documento, n.id_nota_fiscal");
    case EntradaConsole::NFSe:
        return QStringLiteral(
            "select n.id_nota_fiscal \"Id\", n.codigo_empresa \"Empresa\", n.serie \"Série\",\n"
            "       n.numero_documento \"Número\", kaldo_nfe.descricao_situacao(n.situacao) \"Situação\",\n"
            "       to_char(n.data_emissao, 'DD/MM/YYYY') \"Emissão\", e.nome \"Tomador\"\n"
            "  from kaldo_mat.nota_saida ns\n"
            "  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = ns.id_nota_fiscal\n"
            "  left join kaldo_ven.entidade e on e.id_entidade = n.id_entidade_dest\n"
            " where n.especie = 'NFSE'\n"
            " order by n.codigo_empresa, n.serie, n.numero_documento, n.id_nota_fiscal");
    case EntradaConsole::CTe:
        return QStringLiteral(
            "select c.id_cte \"Id\", c.codigo_empresa \"Empresa\", c.serie \"Série\", c.numero_documento \"Número\",\n"
            "       c.situacao \"Situação\", to_char(c.data_emissao, 'DD/MM/YYYY') \"Emissão\",\n"
            "       c.tomador_razao_social \"Tomador\"\n"
            "  from kaldo_fis.cte c\n"
            " where c.fechado = 1\n"
            " order by c.codigo_empresa, c.serie, c.numero_documento, c.id_cte");
    // The lateral counts each CT-e once even if several orders of the trip lead to it, and its
    // join condition drops trips that count zero. Issuers are matched by cpf_cnpj rather than by
    // id, so two entity rows with the same number count as one issuer.
    case EntradaConsole::Viagem:
        // The trips the console lists: with closed CT-e of the trip's
        // issuer, through the trip's orders or listed by the trip itself.
        return QStringLiteral(
            "select v.id_cte_viagem \"Id\", e.nome \"Emitente\",\n"
            "       (select count(*) from kaldo_fis.cte_viagem_pedido p where p.id_cte_viagem = v.id_cte_viagem) \"Pedidos\",\n"
            "       c.ctes \"CT-e\"\n"
            "  from kaldo_fis.cte_viagem v\n"
            "  join kaldo_ven.entidade e on e.id_entidade = v.id_emitente\n"
            "  join lateral (\n"
            "    select count(distinct c.id_cte) ctes\n"
            "      from kaldo_fis.cte c\n"
            "      join kaldo_fis.cte_viagem_pedido p on p.id_cte_viagem_pedido = c.id_cte_viagem_pedido\n"
            "                                         or (c.id_cte_viagem_pedido is null and p.id_cte = c.id_cte)\n"
            "      join kaldo_ven.entidade ec on ec.id_entidade = c.emitente_id_entidade and ec.cpf_cnpj = e.cpf_cnpj\n"
            "     where p.id_cte_viagem = v.id_cte_viagem and c.fechado = 1) c on c.ctes > 0\n"
            " order by v.id_cte_viagem");
    case EntradaConsole::Romaneio:
        return QStringLiteral(
            "select r.sequencial_romaneio \"Romaneio\", r.codigo_empresa \"Empresa\", to_char(r.data, 'DD/MM/YYYY') \"Data\",\n"
            "       r.placa_veiculo \"Placa\",\n"
            "       (select count(*) from kaldo_mat.nota_saida ns where ns.sequencial_romaneio = r.sequencial_romaneio) \"Notas\"\n"
            "  from kaldo_ven.romaneio r\n"
            " order by r.codigo_empresa, r.sequencial_romaneio");
    case EntradaConsole::OrdemCompra:
        // The left join gives one row for each note of an acerto, so acertos are counted distinct:
        // one with three notes shows Acertos 1 and Notas 3. One without notes has a null note
        // column, which count skips, giving 0.
        return QStringLiteral(
            "select a.id_ordem_compra_gado \"Ordem\", count(distinct a.id_acerto) \"Acertos\",\n"
            "       count(an.sequencial_nota_entrada) \"Notas\"\n"
            "  from kaldo_pec.acerto a\n"
            "  left join kaldo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto\n"
            " where a.id_ordem_compra_gado is not null\n"
            " group by a.id_ordem_compra_gado\n"
            " order by a.id_ordem_compra_gado");
    case EntradaConsole::Cupom:
        // TPontoDeVendaDemo::cupomEscolhido picks number and series with the same coalesce, so the
        // list and the operations agree; change both together.
        return QStringLiteral(
            "select c.id_cupom \"Id\", c.codigo_empresa \"Empresa\", p.descricao \"PDV\", m.codigo \"Modelo\",\n"
            "       coalesce(c.numero_documento, c.numero_cupom) \"Número\", coalesce(c.serie_nfe, c.serie) \"Série\",\n"
            "       c.situacao \"Situação\", c.chave_acesso \"Chave de acesso\", c.email \"E-mail\"\n"
            "  from kaldo_pdv.cupom c\n"
            "  join kaldo_pdv.pdv p on p.sequencial_pdv = c.sequencial_pdv\n"
            "  left join kaldo_pdv.modelo_documento_efd m on m.id_modelo_documento_efd = c.id_modelo_documento_efd\n"
            " order by c.id_cupom");
    }
    return {};
}

void AbreConsole(EntradaConsole entrada, const QList<qlonglong> &ids)
{
    // Returning here also guarantees that ids.first() below has an element.
    if (ids.isEmpty())
        return;
    // Created before the hand-over, so its destructor frees the console too if writing the ids
    // throws.
    ConsoleAberto console;
    switch (entrada) {
    case EntradaConsole::NFe:
        // This entry and OrdemCompra take one document: the first id is used, must fit in an int,
        // and further ones are ignored.
        console->gerenciarNFe(int(ids.first()));
        break;
    case EntradaConsole::OrdemCompra:
        console->gerenciarOrdemCompra(int(ids.first()));
        break;
    case EntradaConsole::NFSe:
        // The key travels as an argument here. The entries below take none, so their ids have to
        // be under the key each reads by itself.
        entregar(kChaveNFSe, ids);
        console->gerenciarNFSe(kChaveNFSe);
        break;
    case EntradaConsole::CTe:
        entregar(15, ids);
        console->gerenciarCTe();
        break;
    case EntradaConsole::Viagem:
        entregar(14, ids);
        console->gerenciarViagem();
        break;
    case EntradaConsole::Romaneio:
        entregar(14, ids);
        console->gerenciarRomaneio();
        break;
    case EntradaConsole::Cupom:
        break;
    }
}
