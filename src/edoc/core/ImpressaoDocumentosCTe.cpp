/*
 * Builds the single query that lists the papers to print for the CT-e selected under key 16 of
 * kaldo.clausula_in, which the caller must fill first. Four branches joined by union all give the
 * rows of type "CO", "DE", "CA" and "AB", and one CT-e can appear in several. The shared fragments
 * are plain text that relies on the alias c for the CT-e and, for the user's group, m for the
 * model, so a branch using them must keep those aliases.
 */
#include "edoc/core/ImpressaoDocumentosCTe.h"

namespace {

// The model's folder belongs to a group that has the login user (the name
// in capitals, as the suite's user names are) as member.
const char *kUsuarioDoGrupo =
    "   and exists (select 1 from kaldo.grupo_documento_pasta pa\n"
    "                 join kaldo.grupo_documento_usuario gu on gu.id_grupo_documento = pa.id_grupo_documento\n"
    "                where pa.id_grupo_documento_pasta = m.id_grupo_documento_pasta\n"
    "                  and gu.usuario = upper(trim(session_user)))\n";

// The subcontracted carrier is none of the installation's companies.
const char *kSubcontratadoNaoEmpresa =
    "   and not exists (select 1 from kaldo_ven.entidade se\n"
    "                     join kaldo_fis.empresa e on kaldo.so_numero(e.cgc) = kaldo.so_numero(se.cpf_cnpj)\n"
    "                    where se.id_entidade = c.subcontratado_id_entidade)\n";

// Opens the where clause, so the fragments added after it start with "and". A null tipo_cte counts
// as 0 and is kept.
const char *kSelecionado = " where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 16)\n"
                           "   and coalesce(c.tipo_cte, 0) in (0, 3)\n";

// The CT-e's trips: its own and those of its order rows.
const char *kViagens = "(select c.id_cte_viagem union select vp.id_cte_viagem from kaldo_fis.cte_viagem_pedido vp"
                       " where vp.id_cte = c.id_cte)";

} // namespace

QString DocumentosCTeSelecionados()
{
    // The first branch names the columns and the others match by position, so all four must keep
    // the same nine columns in the same order; the typed nulls stand for the model in the branches
    // without one. A model file "contrato" for CT-e 77 is named "contrato-77". In "DE",
    // tomador_papel picks the entity, so 3 takes the recipient and a value outside 0 to 4 matches
    // nothing. "AB" repeats only the key filter and thus accepts any tipo_cte. Rows of one CT-e
    // come out as AB, CA, CO, DE.
    return QStringLiteral("/*PRG# 9122*/ select * from (\n"
                          "select m.id_modelo_documento, 'CO'::text tipo, m.nome_arquivo || '-' || c.id_cte nome_arquivo,\n"
                          "       m.modelo, m.tipo tipo_documento, c.id_cte, c.situacao, c.forma_emissao, c.numero_documento\n"
                          "  from kaldo_fis.cte c\n"
                          "  join kaldo_ven.parametros p on p.codigo_empresa = c.codigo_empresa\n"
                          "  join kaldo.modelo_documento m on m.id_modelo_documento = p.id_modelo_documento_contrato\n")
        + QLatin1String(kSelecionado)
        + QStringLiteral("   and exists (select 1 from kaldo_fis.cte_viagem v where v.subcontratacao = 1"
                         " and v.id_cte_viagem in ")
        + QLatin1String(kViagens) + QStringLiteral(")\n") + QLatin1String(kSubcontratadoNaoEmpresa)
        + QLatin1String(kUsuarioDoGrupo)
        + QStringLiteral("union all\n"
                         "select m.id_modelo_documento, 'DE'::text, m.nome_arquivo || '-' || c.id_cte, m.modelo, m.tipo,\n"
                         "       c.id_cte, c.situacao, c.forma_emissao, c.numero_documento\n"
                         "  from kaldo_fis.cte c\n"
                         "  join kaldo_ven.documentos_transportadora d on d.codigo_empresa = c.codigo_empresa\n"
                         "   and d.id_entidade = case c.tomador_papel when 0 then c.remetente_id_entidade\n"
                         "                         when 1 then c.expedidor_id_entidade when 2 then c.recebedor_id_entidade\n"
                         "                         when 3 then c.destinatario_id_entidade when 4 then c.tomador_id_entidade end\n"
                         "  join kaldo.modelo_documento m on m.id_modelo_documento = d.id_modelo_documento\n")
        + QLatin1String(kSelecionado)
        + QStringLiteral("   and not exists (select 1 from kaldo_fis.cte s where s.id_cte_substituido = c.id_cte)\n")
        + QLatin1String(kUsuarioDoGrupo)
        + QStringLiteral("union all\n"
                         "select 0, 'CA'::text, ''::text, null::bytea, null::text, c.id_cte, c.situacao, c.forma_emissao,\n"
                         "       c.numero_documento\n"
                         "  from kaldo_fis.cte c\n")
        + QLatin1String(kSelecionado)
        + QStringLiteral("   and exists (select 1 from kaldo_fis.cte_carta_frete f where f.id_cte = c.id_cte)\n")
        + QLatin1String(kSubcontratadoNaoEmpresa)
        + QStringLiteral("union all\n"
                         "select 0, 'AB'::text, ''::text, null::bytea, null::text, c.id_cte, c.situacao, c.forma_emissao,\n"
                         "       c.numero_documento\n"
                         "  from kaldo_fis.cte c\n"
                         " where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 16)\n"
                         "   and exists (select 1 from kaldo_fis.cte_viagem_abastecimento a where a.id_cte_viagem in ")
        + QLatin1String(kViagens)
        + QStringLiteral(")\n) documentos\n order by id_cte, tipo");
}
