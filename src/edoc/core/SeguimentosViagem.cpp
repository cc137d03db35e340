/*
 * Builds the statements that read load lists for trip monitoring and traceability, and decides
 * from a row's switch, note counts and status which hand-over applies. Both monitoring statements
 * share the count and status columns that fill a TRomaneioMonitoramento; the predicates then work
 * on that struct alone and touch no database. The ids must already be in kaldo.clausula_in under
 * the key each statement reads.
 */
#include "edoc/core/SeguimentosViagem.h"

namespace {

// The counts and status of the load list r, shared by both monitoring walks.
const char *const kContagens = R"(
       r.possui_romaneio_transbordo,
       (select count(*) from kaldo_mat.nota_saida s
         where s.sequencial_romaneio = r.sequencial_romaneio and coalesce(s.situacao, 'G') = 'G') possui_nota_pendentes,
       (select count(*) from kaldo_mat.nota_saida s
         where s.sequencial_romaneio = r.sequencial_romaneio and s.situacao = 'I') possui_nota_aprovadas,
       coalesce(nullif(trim(r.status_monitoramento), ''), 'P') status_monitoramento)";

// Only the number shown moves to the master: list 20 with master 7 and transbordo_carga 1 is
// returned as 7, yet its counts and status are still those of 20. Two lists of one master
// therefore give two rows with the same number.
QString listaRomaneio()
{
    return QStringLiteral(
        "case when r.transbordo_carga = 1 and r.sequencial_romaneio_mestre is not null"
        " then r.sequencial_romaneio_mestre else r.sequencial_romaneio end sequencial_romaneio,");
}

} // namespace

QString SqlRomaneioEnvioXMLMonitoramento()
{
    // The left joins keep a load list that has no carrier; its switch becomes 0, which the
    // predicates reject.
    return QStringLiteral("/*PRG# 9038*/\nselect coalesce(t.utiliza_sistema_monitoramento, 0) utiliza_sistema_monitoramento,\n       ")
           + listaRomaneio() + QString::fromUtf8(kContagens)
           + QStringLiteral(R"(,
       r.protocolo_envio_moni
  from kaldo_ven.romaneio r
  left join kaldo_ven.entidade et on et.codigo_entidade = r.sequencial_transportadora
  left join kaldo_ven.transportadora t on t.id_entidade = et.id_entidade
 where r.sequencial_romaneio in (select ns.sequencial_romaneio from kaldo_mat.nota_saida ns
                                  where ns.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 1))
 order by r.sequencial_romaneio)");
}

QString SqlRomaneioEnvioMonitoramentoViagem()
{
    return QStringLiteral("/*PRG# 9038*/\nselect p.utiliza_monitoramento_viagem,\n       ") + listaRomaneio()
           + QString::fromUtf8(kContagens)
           + QStringLiteral(R"(
  from kaldo_ven.romaneio r
  join kaldo_ven.parametros p on p.codigo_empresa = r.codigo_empresa
 where r.sequencial_romaneio in (select k.numero from kaldo.clausula_in k where k.chave = 14)
   and p.utiliza_monitoramento_viagem = 1 and p.layout_integracao = 'T'
 order by r.sequencial_romaneio)");
}

QString SqlRomaneioXMLSafeTrace()
{
    return QStringLiteral(R"(/*PRG# 9038*/
select distinct ns.sequencial_romaneio
  from kaldo_mat.nota_saida ns
  join kaldo_fin.cliente c on c.codigo_cliente = ns.codigo_cliente
 where ns.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 1)
   and ns.situacao = 'I' and c.ativo_safe_trace = 1
 order by ns.sequencial_romaneio)");
}

// Approved notes are not required here, only that none is pending.
bool EnviaXMLViagem(const TRomaneioMonitoramento &r)
{
    return r.utilizaMonitoramento == 1 && r.notasPendentes == 0 && r.status == QLatin1String("P");
}

// The accepted statuses exclude 'P', so one row can never qualify for both the send and the
// cancellation.
bool CancelaIntegracaoViagem(const TRomaneioMonitoramento &r)
{
    return r.utilizaMonitoramento == 1 && r.notasPendentes == 0
           && (r.status == QLatin1String("A") || r.status == QLatin1String("M")) && r.notasAprovadas == 0;
}

bool IntegraMonitoramentoViagem(const TRomaneioMonitoramento &r)
{
    if (r.utilizaMonitoramento != 1 || r.notasPendentes != 0)
        return false;
    if (r.status == QLatin1String("P"))
        return true;
    // toInt() also returns 0 on failure, so the flag must be tested too: "0" and " 00 " pass, "5"
    // fails on its value and "A" fails on the flag.
    bool numero = false;
    const int valor = r.status.trimmed().toInt(&numero);
    return numero && valor == 0;
}
