/*
 * Reads the CT-e linked to a manifest's document rows and inserts their commercial data into the
 * manifest's own tables, in five steps run in sequence. ImportarDadosCTe drives the steps and
 * gathers counts, texts and a possible refusal in one TResultado. Four of them open a query that
 * starts with the same list of CT-e, drop what the manifest already holds, and insert the rest row
 * by row through a prepared statement used again for each row; the RNTRC is only read and handed
 * back. Since each insert commits alone, a stop midway keeps the earlier rows, and a repeated run
 * has to rely on the duplicate checks rather than on a rollback.
 */
#include "mdfe/core/ImportaDadosCTe.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QHash>
#include <QSet>

namespace ImportaDadosCTe {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// The manifest's CT-e: those of its document rows, each once, in the order
// their first row was typed.
const QString kCtesDoManifesto = QStringLiteral(
    "with ctes as (\n"
    "  select d.id_cte, min(d.id_mdfe_documento) ordem from kaldo_fis.mdfe_documento d\n"
    "   where d.id_mdfe = :id_mdfe and d.id_cte is not null group by d.id_cte)\n");

// Text as the manifest's checks compare it: blanks cut, empty and NULL alike.
QString texto(const QVariant &v)
{
    return VariantText::IsNull(v) ? QString() : VariantText::AsString(v).trimmed();
}

// Used where a blank must reach the table or a check as NULL; a value that is not blank comes back
// as trimmed text.
QVariant textoOuNulo(const QVariant &v)
{
    const QString t = texto(v);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void bind(TQuery &q, const char *nome, const QVariant &valor)
{
    // The type is looked at only after the value is set: a value that leaves the parameter
    // untyped, as a Null may, is declared a string so that the statement still has a type to send.
    TParam &p = q.ParamByName(QString::fromLatin1(nome));
    p.SetValue(valor);
    if (p.DataType() == TFieldType::ftUnknown)
        p.SetDataType(TFieldType::ftString);
}

// The statement must contain :id_mdfe. It may appear several times, in the list of CT-e and again
// in a "not exists", and is bound once here by name.
void abre(TQuery &q, const QString &sql, qlonglong idMdfe)
{
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.Open();
}

// Every added row is its own unit of work: it is committed at once and
// commits nothing else.
void grava(TQuery &q)
{
    // An exception in ExecSQL passes over the Commit and leaves through the caller, so the
    // remaining rows and steps do not run.
    TTransaction transacao(q.Database());
    q.ExecSQL();
    transacao.Commit();
}

// For an insert with a "returning" clause: it is opened rather than executed because it yields a
// row. The key is read before Close, and closing leaves the query ready for the next row's
// parameters.
qlonglong gravaComChave(TQuery &q)
{
    TTransaction transacao(q.Database());
    q.Open();
    const qlonglong chave = q.Fields(0).AsLargeInt();
    q.Close();
    transacao.Commit();
    return chave;
}

std::optional<QString> lerRntrc(qlonglong idMdfe)
{
    TQuery q(kDataBase);
    // A blank RNTRC counts as none, so the search moves on: if the first CT-e has only spaces and
    // the second has "123", the result is "123".
    abre(q, kCtesDoManifesto + QStringLiteral(
        "select trim(c.mrodo_rntrc) from ctes k join kaldo_fis.cte c on c.id_cte = k.id_cte\n"
        " where nullif(trim(c.mrodo_rntrc), '') is not null\n"
        " order by k.ordem limit 1"), idMdfe);
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsString();
}

int copiarCiot(qlonglong idMdfe)
{
    TQuery q(kDataBase);
    // The "not exists" compares with the manifest as it stood when the query was opened; rows
    // inserted by the loop below do not change this result, which is why the loop keeps its own
    // set of codes.
    abre(q, kCtesDoManifesto + QStringLiteral(
        "select c.cnpj_responsavel_ciot, c.registro_ciot from ctes k join kaldo_fis.cte c on c.id_cte = k.id_cte\n"
        " where c.registro_ciot is not null\n"
        "   and not exists (select 1 from kaldo_fis.mdfe_ciot m\n"
        "                    where m.id_mdfe = :id_mdfe and m.registro_ciot = c.registro_ciot)\n"
        " order by k.ordem"), idMdfe);
    TQuery insere(kDataBase);
    insere.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_ciot (id_mdfe_ciot, id_mdfe, cnpj_responsavel_ciot, registro_ciot)\n"
        "values (nextval('kaldo_fis.sq_mdfe_ciot'), :id_mdfe, :cnpj_responsavel_ciot, :registro_ciot)"));
    // A code carried by two CT-e is added once: the second finds the first's row.
    QSet<QString> copiados;
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString registro = q.Fields(1).AsString();
        if (copiados.contains(registro))
            continue;
        copiados.insert(registro);
        insere.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        bind(insere, "cnpj_responsavel_ciot", textoOuNulo(q.Fields(0).Value()));
        insere.ParamByName(QStringLiteral("registro_ciot")).SetValue(q.Fields(1).Value());
        insere.ParamByName(QStringLiteral("registro_ciot")).SetDataType(TFieldType::ftFloat);
        grava(insere);
        ++n;
    }
    return n;
}

int copiarValesPedagio(qlonglong idMdfe)
{
    // The manifest's numbers are judged once, before copying: one new number
    // carried by two CT-e is copied twice.
    TQuery q(kDataBase);
    // Blank and NULL voucher numbers are made equal on both sides, so once the manifest has a
    // voucher without a number, no other unnumbered voucher is copied. A new number "77" on two
    // CT-e gives two rows in this run and none in the next.
    abre(q, kCtesDoManifesto + QStringLiteral(
        "select v.cnpj_fornecedor, v.cnpj_pagamento, v.numero_comprovante, v.valor_vale_pedagio\n"
        "  from ctes k join kaldo_fis.cte_vale_pedagio v on v.id_cte = k.id_cte\n"
        " where not exists (select 1 from kaldo_fis.mdfe_vale_pedagio m\n"
        "                    where m.id_mdfe = :id_mdfe\n"
        "                      and coalesce(trim(m.vale_pedagio_num_comprovante), '') = coalesce(trim(v.numero_comprovante), ''))\n"
        " order by k.ordem, v.id_cte_vale_pedagio"), idMdfe);
    TQuery insere(kDataBase);
    insere.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe_vale_pedagio, id_mdfe, vale_pedagio_fornecedor_cnpj,\n"
        "  vale_pedagio_responsavel_cnpj, vale_pedagio_num_comprovante, valor)\n"
        "values (nextval('kaldo_fis.sq_mdfe_vale_pedagio'), :id_mdfe, :fornecedor, :responsavel, :comprovante, :valor)"));
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        insere.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        bind(insere, "fornecedor", q.Fields(0).Value());
        bind(insere, "responsavel", q.Fields(1).Value());
        bind(insere, "comprovante", q.Fields(2).Value());
        insere.ParamByName(QStringLiteral("valor")).SetValue(q.Fields(3).Value());
        // The numeric type is set even for a Null value, which bind would otherwise declare a
        // string.
        insere.ParamByName(QStringLiteral("valor")).SetDataType(TFieldType::ftFloat);
        grava(insere);
        ++n;
    }
    return n;
}

// Matches insurance by policy number: a policy the manifest has is left as it is and only receives
// endorsements, a new one is inserted first. With two CT-e on new policy "P1" carrying
// endorsements "A" and "B", the result is one insurance row and two endorsements.
void copiarSeguros(qlonglong idMdfe, const QVariant &emitenteCnpj, TResultado &r)
{
    // The manifest's insurance rows by policy (the first row of a policy is
    // the one used) and the endorsements each already has.
    QHash<QString, qlonglong> apolices;
    // Keyed by the insurance row's id, not by the policy, so the same endorsement number may stand
    // under two different policies.
    QHash<qlonglong, QSet<QString>> averbacoes;
    {
        TQuery q(kDataBase);
        abre(q, QStringLiteral(
            "select s.id_mdfe_seguro, s.numero_apolice, a.numero_averbacao\n"
            "  from kaldo_fis.mdfe_seguro s\n"
            "  left join kaldo_fis.mdfe_seguro_averbacao a on a.id_mdfe_seguro = s.id_mdfe_seguro\n"
            " where s.id_mdfe = :id_mdfe\n"
            " order by s.id_mdfe_seguro, a.id_mdfe_seguro_averbacao"), idMdfe);
        for (q.First(); !q.Eof(); q.Next()) {
            const qlonglong id = q.Fields(0).AsLargeInt();
            const QString apolice = texto(q.Fields(1).Value());
            // The rows come ordered by id, so keeping the first one seen means the lowest id
            // represents the policy.
            if (!apolices.contains(apolice))
                apolices.insert(apolice, id);
            // The left join gives a Null here for a policy without endorsements; the policy itself
            // has already been registered above.
            if (!q.Fields(2).IsNull())
                averbacoes[id].insert(texto(q.Fields(2).Value()));
        }
    }
    TQuery linhas(kDataBase);
    // This is the one step that leaves out CT-e by status, 'C' and 'G'; a CT-e with no status
    // passes through the coalesce. The taker's document is the CNPJ, or the CPF when the CNPJ is
    // blank.
    abre(linhas, kCtesDoManifesto + QStringLiteral(
        "select s.responsavel_seguro, s.nome_seguradora, e.cpf_cnpj cnpj_seguradora, s.numero_apolice,\n"
        "       nullif(trim(s.numero_averbacao), '') numero_averbacao,\n"
        "       coalesce(nullif(trim(c.tomador_cnpj), ''), nullif(trim(c.tomador_cpf), '')) documento_tomador\n"
        "  from ctes k\n"
        "  join kaldo_fis.cte c on c.id_cte = k.id_cte\n"
        "  join kaldo_fis.cte_seguro s on s.id_cte = c.id_cte\n"
        "  left join kaldo_fis.seguradora g on g.id_seguradora = s.id_seguradora\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = g.id_entidade\n"
        " where coalesce(c.situacao, ' ') not in ('C', 'G')\n"
        " order by k.ordem, s.id_cte_seguro"), idMdfe);
    TQuery seguro(kDataBase);
    seguro.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel_seguro, nome_seguradora,\n"
        "  cnpj_seguradora, numero_apolice, cnpj_responsavel)\n"
        "values (nextval('kaldo_fis.sq_mdfe_seguro'), :id_mdfe, :responsavel_seguro, :nome_seguradora,\n"
        "  :cnpj_seguradora, :numero_apolice, :cnpj_responsavel)\n"
        "returning id_mdfe_seguro"));
    // The insurance dialog's endorsement statement and key.
    TQuery averbacao(kDataBase);
    averbacao.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao, id_mdfe_seguro, numero_averbacao)\n"
        "values (nextval('kaldo_fis.sq_mdfe_seguro_averbacao'), :id_mdfe_seguro, :numero_averbacao)"));
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QVariant responsavel = linhas.Fields(0).Value();
        const QString apolice = texto(linhas.Fields(3).Value());
        qlonglong idSeguro = apolices.value(apolice, 0);
        // Presence in the hash decides, not the id. A blank policy number is a key like any other,
        // so insurance rows without a number share a single row of the manifest.
        if (!apolices.contains(apolice)) {
            QVariant cnpjResponsavel;
            // The responsible's document is filled for two codes: 4 takes the manifest issuer's
            // CNPJ, 5 the CT-e taker's document. With any other code, or none, it stays Null.
            const int codigo = VariantText::IsNull(responsavel) ? 0 : VariantText::AsInteger(responsavel);
            if (codigo == 4)
                cnpjResponsavel = textoOuNulo(emitenteCnpj);
            else if (codigo == 5)
                cnpjResponsavel = textoOuNulo(linhas.Fields(5).Value());
            seguro.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
            seguro.ParamByName(QStringLiteral("responsavel_seguro")).SetValue(responsavel);
            seguro.ParamByName(QStringLiteral("responsavel_seguro")).SetDataType(TFieldType::ftInteger);
            bind(seguro, "nome_seguradora", linhas.Fields(1).Value());
            bind(seguro, "cnpj_seguradora", linhas.Fields(2).Value());
            bind(seguro, "numero_apolice", linhas.Fields(3).Value());
            bind(seguro, "cnpj_responsavel", cnpjResponsavel);
            idSeguro = gravaComChave(seguro);
            // Registered at once so that the next CT-e with this policy adds its endorsement to
            // the new row instead of inserting the policy again.
            apolices.insert(apolice, idSeguro);
            ++r.seguros;
        }
        const QString numero = texto(linhas.Fields(4).Value());
        // For a policy just inserted, the index operator creates an empty set, so its first
        // endorsement is always new.
        if (numero.isEmpty() || averbacoes[idSeguro].contains(numero))
            continue;
        averbacao.ParamByName(QStringLiteral("id_mdfe_seguro")).SetAsLargeInt(idSeguro);
        averbacao.ParamByName(QStringLiteral("numero_averbacao")).SetAsString(numero);
        grava(averbacao);
        averbacoes[idSeguro].insert(numero);
        ++r.averbacoes;
        // As a typed endorsement does once it is stored.
        r.informacaoComplementar = ComercialMDFe::InformacaoComAverbacao(r.informacaoComplementar, numero);
    }
}

// Adds each CT-e's taker as a contractor unless one of its documents is already there, stored
// before or added earlier in this loop. Fills r.contratantes, and r.recusa when a check stops it.
void copiarContratantes(qlonglong idMdfe, TResultado &r)
{
    QSet<QString> cnpjs, cpfs, estrangeiros;
    {
        TQuery q(kDataBase);
        abre(q, QStringLiteral(
            "select cnpj_contratante, cpf_contratante, id_estrangeiro from kaldo_fis.mdfe_contratante\n"
            " where id_mdfe = :id_mdfe"), idMdfe);
        for (q.First(); !q.Eof(); q.Next()) {
            cnpjs.insert(texto(q.Fields(0).Value()));
            cpfs.insert(texto(q.Fields(1).Value()));
            estrangeiros.insert(texto(q.Fields(2).Value()));
        }
    }
    // The taker's role chooses the columns: 0 sender, 1 dispatcher,
    // 2 receiver, 3 consignee, 4 another taker.
    auto papel = [](const char *sufixo) -> QString {
        // Builds one SQL case per column suffix: "cnpj" gives "case c.tomador_papel when 0 then
        // c.remetente_cnpj when 1 then c.expedidor_cnpj" and so on up to 4. A role outside 0 to 4
        // yields NULL.
        QString caso = QStringLiteral("case c.tomador_papel");
        const char *const prefixos[] = {"remetente", "expedidor", "recebedor", "destinatario", "tomador"};
        for (int i = 0; i < 5; ++i)
            caso += QStringLiteral(" when %1 then c.%2_%3").arg(i).arg(QString::fromLatin1(prefixos[i]),
                                                                     QString::fromLatin1(sufixo));
        return caso + QStringLiteral(" end");
    };
    TQuery q(kDataBase);
    abre(q, kCtesDoManifesto + QStringLiteral(
        "select e.tipo_entidade, %1 cnpj, %2 cpf, %3 razao_social\n"
        "  from ctes k\n"
        "  join kaldo_fis.cte c on c.id_cte = k.id_cte\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = %4\n"
        " order by k.ordem").arg(papel("cnpj"), papel("cpf"), papel("razao_social"), papel("id_entidade")), idMdfe);
    TQuery insere(kDataBase);
    insere.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_contratante (id_mdfe_contratante, id_mdfe, cnpj_contratante, cpf_contratante,\n"
        "  id_estrangeiro, nome_contratante)\n"
        "values (nextval('kaldo_fis.sq_mdfe_contratante'), :id_mdfe, :cnpj, :cpf, :id_estrangeiro, :nome)"));
    for (q.First(); !q.Eof(); q.Next()) {
        // The entity's type picks the single document that is kept; for "E" the foreign id is
        // taken from the CNPJ column. Without a known type all three stay Null, and the row goes
        // on to the validation with its name only.
        const QString tipo = texto(q.Fields(0).Value());
        ComercialMDFe::TContratante c;
        c.nome = textoOuNulo(q.Fields(3).Value());
        if (tipo == QLatin1String("J"))
            c.cnpj = textoOuNulo(q.Fields(1).Value());
        else if (tipo == QLatin1String("F"))
            c.cpf = textoOuNulo(q.Fields(2).Value());
        else if (tipo == QLatin1String("E"))
            c.idEstrangeiro = textoOuNulo(q.Fields(1).Value());
        const QString cnpj = texto(c.cnpj), cpf = texto(c.cpf), estrangeiro = texto(c.idEstrangeiro);
        // The sets also hold empty strings, from columns that were blank, so each document is
        // tested for being filled before the lookup; without that, any contractor lacking a CPF
        // would match another one lacking it.
        if ((!cnpj.isEmpty() && cnpjs.contains(cnpj)) || (!cpf.isEmpty() && cpfs.contains(cpf))
            || (!estrangeiro.isEmpty() && estrangeiros.contains(estrangeiro)))
            continue;
        // Validated after the duplicate test, so a contractor the manifest already has cannot stop
        // the import.
        if (auto recusa = ComercialMDFe::ValidarContratante(c)) {
            r.recusa = std::move(recusa);
            return;
        }
        insere.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        bind(insere, "cnpj", c.cnpj);
        bind(insere, "cpf", c.cpf);
        bind(insere, "id_estrangeiro", c.idEstrangeiro);
        bind(insere, "nome", c.nome);
        grava(insere);
        cnpjs.insert(cnpj);
        cpfs.insert(cpf);
        estrangeiros.insert(estrangeiro);
        ++r.contratantes;
    }
}

} // namespace

TResultado ImportarDadosCTe(bool podeGravar, qlonglong idMdfe, const QVariant &emitenteCnpj,
                            const QString &informacaoComplementar)
{
    if (!podeGravar)
        Abort();
    TResultado r;
    // Has to be set before copiarSeguros, which extends this text with each endorsement it adds.
    r.informacaoComplementar = informacaoComplementar;
    r.rntrc = lerRntrc(idMdfe);
    r.ciots = copiarCiot(idMdfe);
    r.valesPedagio = copiarValesPedagio(idMdfe);
    copiarSeguros(idMdfe, emitenteCnpj, r);
    // Runs last, so a refused contractor holds back only the contractors after it; the other four
    // results are already complete in r.
    copiarContratantes(idMdfe, r);
    return r;
}

} // namespace ImportaDadosCTe
