// The carrier e-mail of a load list: after "Envia" and "Reenvia Email" on
// the load-list tab, the carrier of each load list holding an authorised
// note of the selection is told which notes it carries, ten notes per
// e-mail, one queued notification per carrier address.
#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Every occurrence of the placeholder, whatever its letter case.
void substituir(QString &texto, const char *marcador, const QString &valor)
{
    texto.replace(QLatin1String(marcador), valor, Qt::CaseInsensitive);
}

// Goes through an integer so that an id prints as plain digits, with no decimals or exponent; a
// null value prints as 0.
QString numero(const QVariant &v)
{
    return QString::number(v.toLongLong());
}

} // namespace

void TF_eDoc::criarComponentesRomaneioEmail()
{
    // The inner select finds the load lists of the note ids stored under key 15; the outer one
    // then takes the other notes of those load lists as well, not just the selected ones. A row
    // appears only if its carrier has enviar_email_transportadora = 1. The order matters:
    // EnviarEmailTransportadora closes a batch where sequencial_romaneio changes from one row to
    // the next, so the rows of a load list must stay together.
    Q_Transportadora.SQL.SetText(QStringLiteral(R"(/*PRG# 9038*/
select s.sequencial_romaneio, r.sequencial_transportadora, t.id_auto_texto, et.email e_mail,
       s.sequencial_pedido, coalesce(s.nota_saida, n.numero_documento) nota_saida, n.data_emissao, n.chave_acesso,
       s.peso_bruto, s.valor_total, r.placa_veiculo, coalesce(t.razao_social, et.nome) razao_social,
       concat('Pedido: ', s.sequencial_pedido, ' Nota: ', coalesce(s.nota_saida, n.numero_documento)) dados_nota
  from kaldo_mat.nota_saida s
  join kaldo_ven.romaneio r on r.sequencial_romaneio = s.sequencial_romaneio
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = s.id_nota_fiscal
  join kaldo_ven.entidade et on et.codigo_entidade = r.sequencial_transportadora
  join kaldo_ven.transportadora t on t.id_entidade = et.id_entidade
 where t.enviar_email_transportadora = 1
   and s.sequencial_romaneio in (select x.sequencial_romaneio from kaldo_mat.nota_saida x
                                  where x.id_nota_fiscal in (select c.numero from kaldo.clausula_in c where c.chave = 15))
 order by s.sequencial_romaneio desc, coalesce(s.nota_saida, n.numero_documento), s.sequencial_nota_saida)"));
    qryAutoTexto.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select a.assunto, a.mensagem, a.id_processo_notificacao from kaldo.auto_texto a"
        " where a.id_auto_texto = cast(:id_auto_texto as numeric)"));
    // One row per carrier address, each with the sender and name of the given company. No row
    // comes back if the company is not found or the carrier has no address, and the caller then
    // queues nothing for that batch.
    Q_DadosEmailTransp.SQL.SetText(QStringLiteral(R"(/*PRG# 9038*/
select em.email destino, e.mail_faturamento_saida remetente, e.razao_social
  from kaldo_fis.empresa e
  join kaldo_ven.entidade et on et.codigo_entidade = cast(:sequencial_transportadora as numeric)
  join kaldo_ven.entidade_email em on em.id_entidade = et.id_entidade
 where e.codigo_empresa = cast(:codigo_empresa as numeric)
 order by em.id_entidade_email)"));
    // The row is written with enviado = 0, and nothing in this unit delivers the message.
    // data_criacao is the current date cast to a timestamp, so its time of day is midnight.
    Q_InserirNotificacao.SQL.SetText(QStringLiteral(R"(/*PRG# 9038*/
insert into kaldo.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,
                               remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)
values (cast(:id_notificacao as numeric), cast(:id_processo_notificacao as numeric), cast(current_date as timestamp),
        trim(:usuario_criacao), 'E', :remetente, :destinatario, :assunto, :mensagem, 0, 'KALDO_NFE.NOTA_FISCAL',
        cast(:chave as numeric), cast(:codigo_empresa as numeric)))"));
}

// Works in three stages: the ids of the authorised notes go to the clause table, Q_Transportadora
// turns them into load-list rows, and one pass over those rows builds and queues the e-mails. The
// cursor of query is moved on the way and not put back.
void TF_eDoc::EnviarEmailTransportadora(TQuery &query)
{
    // Key 15 is the one the subselect of Q_Transportadora reads, so both must change together.
    // Clearing comes first, or ids of an earlier run would add their load lists to this one.
    LimpaClausulaIn(15);
    QVariant chave, empresa;
    for (query.First(); !query.Eof(); query.Next()) {
        if (query.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("A"))
            InsereClausulaIn(15, query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    }
    // Every e-mail of the run carries the selection's last row.
    if (!query.IsEmpty()) {
        query.Last();
        chave = query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
        // Also picks the sender and the company name in Q_DadosEmailTransp, so one company serves
        // the whole run.
        empresa = query.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    }
    Q_Transportadora.Close();
    // Opened only now because its rows depend on the ids just stored. With no row, the method ends
    // before the first progress line.
    Q_Transportadora.Open();
    if (Q_Transportadora.IsEmpty())
        return;
    // The loop below reads by row number and looks one row ahead, and total comes from
    // FetchedCount; a partly fetched result would cut the notes short.
    while (Q_Transportadora.CanFetchMore())
        Q_Transportadora.FetchMore(1000);

    exibirLog(tr("Enviando e-mail para Transportadora ..."), clBlack);
    // ValueAt addresses a cell by row and column number, so the positions are looked up once here
    // instead of by name for each row.
    const auto col = [this](const char *campo) { return Q_Transportadora.FieldByName(QLatin1String(campo)).Index(); };
    const int cRomaneio = col("SEQUENCIAL_ROMANEIO"), cTransportadora = col("SEQUENCIAL_TRANSPORTADORA"),
              cAutoTexto = col("ID_AUTO_TEXTO"), cPedido = col("SEQUENCIAL_PEDIDO"), cNota = col("NOTA_SAIDA"),
              cData = col("DATA_EMISSAO"), cChave = col("CHAVE_ACESSO"), cPeso = col("PESO_BRUTO"),
              cValor = col("VALOR_TOTAL"), cPlaca = col("PLACA_VEICULO"), cRazao = col("RAZAO_SOCIAL");
    const int total = Q_Transportadora.FetchedCount();

    // True while a batch is open. The first row of a batch loads the texts; its later rows only
    // add to lista.
    bool emLote = false;
    bool temTexto = false;
    QString assunto, mensagem, lista;
    QVariant processo;
    int notas = 0;
    for (int i = 0; i < total; ++i) {
        const QVariant romaneio = Q_Transportadora.ValueAt(i, cRomaneio);
        const QVariant transportadora = Q_Transportadora.ValueAt(i, cTransportadora);
        // A load list split over several e-mails comes through here once for each of them, so
        // every e-mail starts with fresh texts, an empty lista and notas at 0.
        if (!emLote) {
            emLote = true;
            qryAutoTexto.Close();
            qryAutoTexto.ParamByName(QStringLiteral("id_auto_texto")).SetValue(Q_Transportadora.ValueAt(i, cAutoTexto));
            qryAutoTexto.Open();
            Q_DadosEmailTransp.Close();
            Q_DadosEmailTransp.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa);
            Q_DadosEmailTransp.ParamByName(QStringLiteral("sequencial_transportadora")).SetValue(transportadora);
            Q_DadosEmailTransp.Open();
            temTexto = !qryAutoTexto.IsEmpty();
            assunto = temTexto ? qryAutoTexto.FieldByName(QStringLiteral("ASSUNTO")).AsString() : QString();
            mensagem = temTexto ? qryAutoTexto.FieldByName(QStringLiteral("MENSAGEM")).AsString() : QString();
            processo = temTexto ? qryAutoTexto.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).Value() : QVariant();
            const QString razaoEmpresa = Q_DadosEmailTransp.IsEmpty()
                                             ? QString()
                                             : Q_DadosEmailTransp.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
            // Subject and message both get these values, taken from the batch's first row.
            // <lista_dados_notas> stays in place for now, since the list is complete only when the
            // batch closes.
            for (QString *texto : {&assunto, &mensagem}) {
                substituir(*texto, "<placa_veiculo>", Q_Transportadora.ValueAt(i, cPlaca).toString());
                substituir(*texto, "<sequencial_romaneio>", numero(romaneio));
                substituir(*texto, "<razao_social_empresa>", razaoEmpresa);
                substituir(*texto, "<razao_social_transportadora>", Q_Transportadora.ValueAt(i, cRazao).toString());
            }
            lista.clear();
            notas = 0;
        }
        const QVariant data = Q_Transportadora.ValueAt(i, cData);
        // One block per note, closed by a blank line; a null date leaves the label alone on its
        // line.
        lista += QStringLiteral("     Pedido: ") + Q_Transportadora.ValueAt(i, cPedido).toString() + kCRLF
                 + QStringLiteral("     Nota: ") + Q_Transportadora.ValueAt(i, cNota).toString() + kCRLF
                 + QStringLiteral("     Data: ")
                 + (data.isNull() ? QString() : data.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))) + kCRLF
                 + QStringLiteral("     Chave de Acesso: ") + Q_Transportadora.ValueAt(i, cChave).toString() + kCRLF
                 + QStringLiteral("     Peso Bruto: ") + Q_Transportadora.ValueAt(i, cPeso).toString()
                 + QStringLiteral(" Kg ") + kCRLF + QStringLiteral("     Valor Total: R$ ")
                 + Q_Transportadora.ValueAt(i, cValor).toString() + kCRLF + kCRLF;
        ++notas;

        const bool haProxima = i + 1 < total;
        // haProxima is tested first, so the row after the last one is not read.
        const bool mesmoRomaneio = haProxima && Q_Transportadora.ValueAt(i + 1, cRomaneio) == romaneio;
        // A batch closes at ten notes or at the last row of its load list: 23 notes give e-mails
        // of 10, 10 and 3.
        if (mesmoRomaneio && notas < 10)
            continue;
        // Only a full batch with more notes to come gets this mark: the first two e-mails for 23
        // notes, none for exactly 10.
        if (notas == 10 && mesmoRomaneio)
            lista += QStringLiteral("CONTINUE...");
        QString corpo = mensagem;
        // A message text without this placeholder is queued without the note list.
        substituir(corpo, "<lista_dados_notas>", lista);
        if (temTexto && !Q_DadosEmailTransp.IsEmpty()) {
            int enfileiradas = 0;
            for (Q_DadosEmailTransp.First(); !Q_DadosEmailTransp.Eof(); Q_DadosEmailTransp.Next()) {
                // Each address has its own try, so a failed insert is logged and the next address
                // still gets its copy; an abort ends the whole run.
                try {
                    Q_InserirNotificacao.ParamByName(QStringLiteral("id_notificacao"))
                        .SetAsFloat(ProximoSequencial(QStringLiteral("KALDO.SQ_NOTIFICACAO")));
                    Q_InserirNotificacao.ParamByName(QStringLiteral("id_processo_notificacao")).SetValue(processo);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("usuario_criacao")).SetAsString(UsuarioBanco());
                    Q_InserirNotificacao.ParamByName(QStringLiteral("remetente"))
                        .SetAsString(Q_DadosEmailTransp.FieldByName(QStringLiteral("REMETENTE")).AsString());
                    Q_InserirNotificacao.ParamByName(QStringLiteral("destinatario"))
                        .SetAsString(Q_DadosEmailTransp.FieldByName(QStringLiteral("DESTINO")).AsString());
                    Q_InserirNotificacao.ParamByName(QStringLiteral("assunto")).SetAsString(assunto);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("mensagem")).SetAsString(corpo);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("chave")).SetValue(chave);
                    Q_InserirNotificacao.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa);
                    Q_InserirNotificacao.ExecSQL();
                    ++enfileiradas;
                } catch (const EAbort &) {
                    throw;
                } catch (const std::exception &) {
                    exibirLog(tr("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"), clBlack);
                }
            }
            // Logged once per batch, not per address, and even if some of the addresses failed.
            if (enfileiradas > 0)
                exibirLog(tr("E-mail do Romaneio (") + numero(romaneio) + tr(") enviado para Transportadora (")
                              + numero(transportadora) + QStringLiteral(")."),
                          clBlack);
        } else if (temTexto) {
            exibirLog(tr("Nenhum e-mail da Transportadora (") + numero(transportadora) + tr(") configurado!"), clBlack);
        } else {
            exibirLog(tr("Texto de E-mail da Transportadora (") + numero(transportadora) + tr(") não configurado!"),
                      clBlack);
        }
        emLote = false;
    }
    exibirLog(tr("Envio de email para Transportadora finalizado."), clBlack);
}
