// The expedition layout file: after "Envia" and "Reenvia Email" on the
// load-list tab, each selected invoice whose client asks for it gets its
// file built by the client's layout (edoc/core/ArquivoExpedicao), queued
// once per billing address as a notification with the file attached, and
// the file deleted.
#include "edoc/U_eDoc.h"
#include "edoc/core/ArquivoExpedicao.h"
#include "framework/core/Notificacoes.h"
#include "framework/core/SecoesSQL.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/PrivateTempFolder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The columns of the expedition data, as the catalogue spells them.
QStringList colunasDadosExpedicao(TQuery &catalogo)
{
    // Closing before opening makes the catalogue query run again on each call, and the names come
    // back in its row order. With no rows the list stays empty, and gerarArquivoExpedicao then
    // rejects the layout at its first field.
    QStringList colunas;
    catalogo.Close();
    catalogo.Open();
    for (catalogo.First(); !catalogo.Eof(); catalogo.Next())
        colunas << catalogo.FieldByName(QStringLiteral("COLUMN_NAME")).AsString();
    catalogo.Close();
    return colunas;
}

} // namespace

// Assigns SQL texts and opens nothing; the methods below bind the ids and open the queries. The
// ids are bound as floating values with SetAsFloat, which is why the statements cast each
// parameter to bigint or numeric before comparing it with a key.
void TF_eDoc::criarComponentesExpedicao()
{
    Q_ClienteExpedicao.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select c.enviar_arquivo_expedicao_email, c.id_layout_arquivo_exp_rec"
        "  from kaldo_fin.cliente c join kaldo_ven.entidade e on e.id_entidade = c.id_entidade"
        " where e.id_entidade = cast(:id_entidade as bigint)"));
    // Gives a row just for a layout that must be refused, so an empty result means no objection.
    // Inactive wins over wrong type: ativo 0 gives A whatever expedicao holds, ativo 1 with
    // expedicao 0 gives B, and ativo 1 with expedicao 1 gives no row. A layout id that does not
    // exist gives no row either.
    Q_VerificaLayoutExp.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select case when coalesce(l.ativo, 0) = 0 then 'A' else 'B' end situacao"
        "  from kaldo_ven.layout_arquivo_exp_rec l"
        " where l.id_layout_arquivo_exp_rec = cast(:id_layout_arquivo_exp_rec as numeric)"
        "   and (coalesce(l.ativo, 0) = 0 or coalesce(l.expedicao, 0) <> 1)"));
    // The order by v.ordem fixes the column order of the generated file. The inner join drops a
    // layout field that has no entry among the available fields.
    Q_LayoutArquivoCampos.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select v.campo, d.descricao, v.formato"
        "  from kaldo_ven.v_arquivo_expedicao v"
        "  join kaldo_ven.v_exp_expedicao_campos_disp d on d.campo = v.campo"
        " where v.id_layout_arquivo_exp_rec = cast(:id_layout_arquivo_exp_rec as numeric)"
        " order by v.ordem"));
    Q_FormatoLayout.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select l.formato from kaldo_ven.layout_arquivo_exp_rec l"
        " where l.id_layout_arquivo_exp_rec = cast(:id_layout_arquivo_exp_rec as numeric)"));
    // Lists the real columns of the view that gerarArquivoExpedicao selects from. The schema and
    // view names here must stay the same as in the statement built there, or the field check would
    // test against another view.
    Q_CamposDadosExpedicao.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select column_name from information_schema.columns"
        " where table_schema = 'kaldo_ven' and table_name = 'v_dados_layout_arquivo_exp_rec'"
        " order by ordinal_position"));
    // Three things must line up for a row: the company's parameter, the text it points to, and
    // that text belonging to process 7. If one is missing the result is empty, which
    // notificarArquivoExpedicao takes as no text configured. The same 7 goes into the
    // notification's idProcesso.
    qryAutoTextoExpedicao.SQL.SetText(QStringLiteral(
        "/*PRG# 9038*/ select p.id_auto_texto_exped_fat_email id_auto_texto, pn.remetente_default, a.mensagem, a.assunto"
        "  from kaldo_ven.parametros p"
        "  join kaldo.auto_texto a on a.id_auto_texto = p.id_auto_texto_exped_fat_email"
        "  join kaldo.processo_notificacao pn on pn.id_processo_notificacao = a.id_processo_notificacao"
        " where p.codigo_empresa = cast(:codigo_empresa as numeric) and pn.id_processo_notificacao = 7"));
}

// An unknown layout id gives an empty string, the same result as an empty FORMATO. The field is
// read before Close because the query holds the row.
QString TF_eDoc::formatoLayoutArquivo(double idLayout)
{
    Q_FormatoLayout.Close();
    Q_FormatoLayout.ParamByName(QStringLiteral("id_layout_arquivo_exp_rec")).SetAsFloat(idLayout);
    Q_FormatoLayout.Open();
    const QString formato =
        Q_FormatoLayout.IsEmpty() ? QString() : Q_FormatoLayout.FieldByName(QStringLiteral("FORMATO")).AsString();
    Q_FormatoLayout.Close();
    return formato;
}

// Walks the given query from its first row and takes each invoice through the client, the layout
// check, the field list and the file. A refused layout logs a red line and moves on, so one badly
// configured client does not stop the invoices after it.
void TF_eDoc::enviarArquivoExpedicao(TQuery &query)
{
    bool configurando = false;
    for (query.First(); !query.Eof(); query.Next()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        const double entidade = query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST")).AsFloat();
        Q_ClienteExpedicao.Close();
        Q_ClienteExpedicao.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(entidade);
        Q_ClienteExpedicao.Open();
        // An entity without a client row goes on with enviar 0 and layout 0 and is dropped further
        // down without a log line.
        const bool cliente = !Q_ClienteExpedicao.IsEmpty();
        const int enviar =
            cliente ? Q_ClienteExpedicao.FieldByName(QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")).AsInteger() : 0;
        // This is a reference into the open query, so the number and the text are both copied out
        // before the Close below.
        const TField &layoutCampo = Q_ClienteExpedicao.FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"));
        const double layout = cliente ? layoutCampo.AsFloat() : 0;
        const QString layoutTexto = cliente ? layoutCampo.AsString() : QString();
        Q_ClienteExpedicao.Close();

        Q_VerificaLayoutExp.Close();
        Q_VerificaLayoutExp.ParamByName(QStringLiteral("id_layout_arquivo_exp_rec")).SetAsFloat(layout);
        Q_VerificaLayoutExp.Open();
        const QString verificacao =
            Q_VerificaLayoutExp.IsEmpty() ? QString()
                                          : Q_VerificaLayoutExp.FieldByName(QStringLiteral("SITUACAO")).AsString();
        Q_VerificaLayoutExp.Close();
        // The beginning shared by both refusals. The layout id is shown as the field's own text,
        // while the entity id passes through qlonglong so that a large floating value is not
        // written with an exponent.
        const QString inicio = tr("Arquivo Expedição não enviado porque o Layout ") + layoutTexto
                               + tr(" parametrizado nas Preferências do Cliente ") + QString::number(qlonglong(entidade));
        if (verificacao == QLatin1String("A")) {
            exibirLog(inicio + tr(" não está Ativo."), clRed);
            continue;
        }
        if (verificacao == QLatin1String("B")) {
            exibirLog(inicio + tr(" não é do tipo Expedição."), clRed);
            continue;
        }
        // The layout was judged before this test, so a refused layout is logged even when the
        // client's send flag is not 1. A client with a usable layout and no wish for the file is
        // skipped silently.
        if (!cliente || enviar != 1)
            continue;
        // The two progress lines appear once per run, at the first invoice that gets this far, and
        // not at all when none does.
        if (!configurando) {
            configurando = true;
            exibirLog(tr("Configurando Layout Da Expedição para envio de email..."), clBlack);
            exibirLog(tr("Carregando parâmetros..."), clBlack);
        }
        Q_LayoutArquivoCampos.Close();
        Q_LayoutArquivoCampos.ParamByName(QStringLiteral("id_layout_arquivo_exp_rec")).SetAsFloat(layout);
        Q_LayoutArquivoCampos.Open();
        // A layout without fields is passed over, which also guarantees that the statement built
        // by gerarArquivoExpedicao has at least one column. The query must stay open during the
        // call, as its rows are read there.
        if (!Q_LayoutArquivoCampos.IsEmpty())
            gerarArquivoExpedicao(Q_LayoutArquivoCampos, query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(),
                                  entidade, query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat(), layout,
                                  query.FieldByName(QStringLiteral("NOME_DEST")).AsString(),
                                  query.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
        Q_LayoutArquivoCampos.Close();
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog(tr("Envio de email com o Layout da Expedição finalizado."), clBlack);
}

// Runs in four steps: match the layout's fields to real columns, read the invoice's data, write
// the file, and queue it once per address. FcontrolaExibicaoMSGExpedicao goes to 1 once there is
// data and back to 0 on a reported problem, and the caller reads it after its loop.
void TF_eDoc::gerarArquivoExpedicao(TQuery &campos, const QString &numeroNota, double entidade, double idNotaFiscal,
                                     double idLayout, const QString &nomeDest, double empresa)
{
    // Opened here and left open, because its rows are walked after the file is written and its
    // emptiness is tested at the end.
    Q_email.Close();
    Q_email.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(entidade);
    Q_email.Open();

    const auto problema = [this](const QString &texto) {
        FcontrolaExibicaoMSGExpedicao = 0;
        exibirLog(texto, clRed);
    };
    // The lambda below captures this by reference, so it must be filled just before each call; the
    // message then names the field that failed.
    QString rotulo;
    const auto problemaFormato = [&](const QString &mensagem) {
        problema(tr("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
                    "possui o campo ")
                 + rotulo + tr(" com problema de formato.")
                 + tr(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ") + mensagem);
    };

    // The layout's fields: each must be a column of the expedition data,
    // which goes into the statement only as a quoted identifier.
    const QStringList colunas = colunasDadosExpedicao(Q_CamposDadosExpedicao);
    QList<CampoExpedicao> lista;
    QStringList selecao;
    int posicao = 0;
    for (campos.First(); !campos.Eof(); campos.Next()) {
        ++posicao;
        CampoExpedicao c{campos.FieldByName(QStringLiteral("CAMPO")).AsString(),
                         campos.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                         campos.FieldByName(QStringLiteral("FORMATO")).AsString()};
        QString coluna;
        // The comparison ignores case but keeps the catalogue's spelling, since a quoted
        // identifier is case-sensitive in SQL. A layout field PESO thus matches a column peso and
        // is quoted as peso.
        for (const QString &nome : colunas) {
            if (nome.compare(c.campo.trimmed(), Qt::CaseInsensitive) == 0)
                coluna = nome;
        }
        // One unknown field rejects the whole file before the data is queried. If the third field,
        // titled Peso, has no column, the message names it as "3 - Peso".
        if (coluna.isEmpty()) {
            rotulo = QString::number(posicao) + QStringLiteral(" - ") + c.titulo;
            problemaFormato(tr("Campo inexistente: ") + c.campo);
            return;
        }
        // The first column has no leading comma and the later ones do, so the lines can be joined
        // with plain line breaks. The layout's title becomes the alias and is quoted too, as it is
        // free text.
        selecao << (selecao.isEmpty() ? QStringLiteral("  TMP.") : QStringLiteral(" ,TMP.")) + IdentificadorSQL(coluna)
                       + QStringLiteral(" AS ") + IdentificadorSQL(c.titulo);
        lista << c;
    }
    TQuery dados;
    dados.SQL.SetText(QStringLiteral("/*PRG# 9038*/ select\n") + selecao.join(QLatin1Char('\n'))
                      + QStringLiteral("\n  from (select * from kaldo_ven.v_dados_layout_arquivo_exp_rec"
                                       " where id_nota_fiscal = cast(:ID_NOTA_FISCAL as double precision)) TMP"));
    // The invoice id is bound as a parameter; the text joined into the statement consists of
    // quoted identifiers.
    dados.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNotaFiscal);
    dados.Open();
    if (dados.IsEmpty()) {
        problema(tr("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
                    "envio do Arquivo por E-mail!"));
        return;
    }
    Q_UNUSED(nomeDest);
    // Set before the file is built, so a failure from here on can still put it back to 0 through
    // problema.
    FcontrolaExibicaoMSGExpedicao = 1;
    // This object and the path live outside the try because the handlers need them, one to name
    // the field being written and the other to delete the file.
    TArquivoExpedicao arquivo(lista);
    QString caminho;
    try {
        const QString tipo = formatoLayoutArquivo(idLayout);
        const QString extensao = ExtensaoArquivoExpedicao(tipo);
        caminho = PrivateTempFolder::FilePath(QStringLiteral("EXPEDICAO_NF") + numeroNota + extensao);
        // NewOnly refuses to open a path that exists, so a leftover from an earlier run for the
        // same invoice number must go first.
        QFile::remove(caminho);
        // A format with no known extension writes no file and queues nothing.
        if (!extensao.isEmpty()) {
            const QByteArray bytes = arquivo.gerar(tipo, dados);
            QFile f(caminho);
            // A short write or a failed flush counts as failure just like a failed open, so an
            // incomplete file is not attached to a notification.
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size() || !f.flush())
                throw Exception(tr("Não foi possível gravar o arquivo ") + caminho);
            f.close();
            for (Q_email.First(); !Q_email.Eof(); Q_email.Next())
                notificarArquivoExpedicao(caminho, Q_email.FieldByName(QStringLiteral("EMAIL")).AsString(), empresa,
                                          numeroNota, QString::number(qlonglong(idNotaFiscal)));
            // Deleted after the last address, since each notification built in the loop points to
            // this same path.
            QFile::remove(caminho);
        }
        // Tested after the file was built and deleted, so a problem in the layout is reported even
        // for a client without addresses.
        if (Q_email.IsEmpty())
            problema(tr("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                        "documento ")
                     + numeroNota + QStringLiteral("!"));
    } catch (const EAbort &) {
        // An abort is passed on after the cleanup and must be caught ahead of the general handler,
        // which would otherwise turn it into a format message.
        QFile::remove(caminho);
        throw;
    } catch (const std::exception &e) {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
        // Asks the builder which field it had reached, so the message can point to it.
        rotulo = arquivo.rotuloCampo();
        problemaFormato(MessageOf(e));
    }
}

// Queues one notification for one address. The text is read again on each call, so three addresses
// mean three reads and three separate notifications.
void TF_eDoc::notificarArquivoExpedicao(const QString &arquivo, const QString &email, double empresa,
                                         const QString &numeroNota, const QString &idNotaFiscal)
{
    Q_UNUSED(numeroNota);
    qryAutoTextoExpedicao.Close();
    qryAutoTextoExpedicao.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    qryAutoTextoExpedicao.Open();
    vExisteAutoTexto = !qryAutoTextoExpedicao.IsEmpty();
    if (!vExisteAutoTexto) {
        qryAutoTextoExpedicao.Close();
        exibirLog(tr("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                     "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!"),
                  clRed);
        return;
    }
    // The order of the invoice being sent, from its row of the load list.
    QString pedido;
    if (Q_Romaneio.Active()) {
        const TField *id = Q_Romaneio.FindField(QStringLiteral("ID_NOTA_FISCAL"));
        const TField *numero = Q_Romaneio.FindField(QStringLiteral("NUMERO_PEDIDO"));
        if (id && numero) {
            // The grid query loads in blocks, and an invoice below the rows loaded so far would
            // not be found, so the rest is fetched first.
            while (Q_Romaneio.CanFetchMore())
                Q_Romaneio.FetchMore(1000);
            for (int linha = 0; linha < Q_Romaneio.FetchedCount(); ++linha) {
                // The id may come back as text or as a number whose text form differs, so the
                // plain text is tried first and the whole-number form second.
                if (Q_Romaneio.ValueAt(linha, id->Index()).toString() == idNotaFiscal
                    || QString::number(Q_Romaneio.ValueAt(linha, id->Index()).toLongLong()) == idNotaFiscal) {
                    pedido = Q_Romaneio.ValueAt(linha, numero->Index()).toString();
                    break;
                }
            }
        }
    }
    QString mensagem = qryAutoTextoExpedicao.FieldByName(QStringLiteral("MENSAGEM")).AsString();
    QString assunto = qryAutoTextoExpedicao.FieldByName(QStringLiteral("ASSUNTO")).AsString();
    // When no row matched, the order number is empty and the placeholder simply disappears from
    // the text and the subject.
    mensagem.replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    assunto.replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    auto n = std::make_shared<TNotificacoes>();
    n->idProcesso = 7;
    n->remetente = qryAutoTextoExpedicao.FieldByName(QStringLiteral("REMETENTE_DEFAULT")).Value();
    n->destinatario = email;
    n->assunto = assunto;
    n->mensagem = mensagem;
    // Table and key together tie the notification to its invoice.
    n->tabela = QStringLiteral("KALDO_NFE.NOTA_FISCAL");
    n->chave = idNotaFiscal;
    n->codigoEmpresa = empresa;
    n->Entidade.reset();
    auto anexo = std::make_shared<TAnexo>();
    anexo->nomeArquivo = QFileInfo(arquivo).fileName();
    anexo->caminhoArquivo = arquivo;
    n->ListaAnexos.AddObject(QFileInfo(arquivo).fileName(), anexo);
    qryAutoTextoExpedicao.Close();
    TListaNotificacoes lista;
    lista.AddObject(email, n);
    // The notification and its file are written as one: a failure leaves neither.
    TFilaNotificacoes fila([this](const QString &mensagemErro) {
        exibirLog(tr("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ")
                      + mensagemErro,
                  clRed);
    });
    // The list holds a single notification, so a failure reported by the queue concerns this
    // address alone.
    fila.notificar(lista);
}
