/*
 * Voids ranges of NF-e or NFS-e numbers for the current company; the global TipoInutilizacao,
 * nonzero for service notes, selects the kind and is read when the lists open, when a range is
 * checked and when it is sent. abrirListas loads the voided ranges and empties the entry query,
 * whose next Edit starts a row with a new id. Saving goes through faixaVerificada, a question,
 * inutiliza and enviarInutilizacao, which sends the range through InutilizaFaixa. Whether the
 * range was already voided or has just been accepted, the lists are reopened and the next row
 * begins.
 */
#include "edoc/U_Inutilizacao_eDoc.h"

#include "edoc/core/InutilizacaoNFe.h"
#include "edoc/core/RotaDocumento.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBGrids.h"
#include "platform/DialogService.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QToolButton>

Q_DECLARE_LOGGING_CATEGORY(lcManagerHttp)

double TipoInutilizacao = 0;
QString ProtocoloInutilizacao;
QString RetornoInutilizacao;
TF_Inutilizacao_eDoc *F_Inutilizacao_eDoc = nullptr;

// Prepares statements, the insert hook and the widgets; nothing is opened until FormShow. The
// list's SQL takes the document kind as a number: 0 lets every series through, any other value
// keeps only the series equal to the company's serie_nfse.
TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));

    // Service notes list only the ranges of the company's NFS-e series.
    Q_Inutilizacoes.SQL.SetText(QStringLiteral(
        "select i.*, substr(i.motivo, 1, 250) motivo_formatado,\n"
        "       case i.indicador_operacao when 0 then '0 - Entrada' when 1 then '1 - Saída' end operacao\n"
        "  from kaldo_mat.inutilizacao_nfe i\n"
        " where i.codigo_empresa = cast(:codigo_empresa as numeric)\n"
        "   and i.numero_protocolo is not null\n"
        "   and (cast(:nota_servico_eletronica as integer) = 0\n"
        "        or i.serie = (select p.serie_nfse from kaldo_ven.parametros p\n"
        "                       where p.codigo_empresa = i.codigo_empresa))\n"
        " order by i.data_criacao desc, i.id_inutilizacao_nfe desc"));
    DS_Inutilizacoes.SetDataSet(&Q_Inutilizacoes);

    // Selects by an id the dialog never fills in, so it opens empty and only supplies the fields
    // of the row to be typed.
    Q_inutilizacaoEdoc.SQL.SetText(QStringLiteral(
        "select i.numero_inicial, i.numero_final, substr(i.motivo, 1, 60) motivo, i.serie, i.data_criacao,\n"
        "       i.numero_protocolo, i.usuario_criacao, i.id_inutilizacao_nfe, i.codigo_empresa, i.indicador_operacao\n"
        "  from kaldo_mat.inutilizacao_nfe i\n"
        " where i.id_inutilizacao_nfe = :id_inutilizacao_nfe"));
    Q_inutilizacaoEdoc.ParamByName(QStringLiteral("id_inutilizacao_nfe")).SetDataType(TFieldType::ftFloat);
    // The posted row waits in memory until the cached updates are applied. Only an insert
    // statement exists, since rows are always new here.
    Q_inutilizacaoEdoc.CachedUpdates = true;
    Q_inutilizacaoEdoc.UpdateObject = &upd_inutilizacaoEdoc;
    // Creation date and user are set by the database during the insert, whatever the row's fields
    // hold.
    upd_inutilizacaoEdoc.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_mat.inutilizacao_nfe\n"
        "  (id_inutilizacao_nfe, serie, numero_inicial, numero_final, data_criacao, usuario_criacao, motivo,\n"
        "   codigo_empresa, numero_protocolo, indicador_operacao)\n"
        "values (:id_inutilizacao_nfe, :serie, :numero_inicial, :numero_final, kaldo.sysdate(), upper(session_user),\n"
        "        :motivo, :codigo_empresa, :numero_protocolo, :indicador_operacao)"));
    // Has to be assigned before FormShow, whose Edit call inserts the first row at once.
    Q_inutilizacaoEdoc.AfterInsert = [this](TDataSet &) { Q_inutilizacaoEdocAfterInsert(); };
    DS_inutilizacaoEdoc.SetDataSet(&Q_inutilizacaoEdoc);

    // Unlike the CT-e dialog, the CNPJ here is the company's own, taken from its cgc; no separate
    // emitter takes part.
    Q_ParametrosInutilizacao.SQL.SetText(QStringLiteral(
        "select to_char(kaldo.sysdate(), 'YY') ano, p.edoc_usuario, p.edoc_host, p.edoc_porta, p.edoc_grupo,\n"
        "       p.edoc_senha, kaldo.so_numero(e.cgc) cnpj\n"
        "  from kaldo_nfe.parametros p\n"
        "  join kaldo_fis.empresa e on e.codigo_empresa = p.codigo_empresa\n"
        " where p.codigo_empresa = cast(:codigo_empresa as numeric)"));

    // The dialog's traces hide the whole credential cookie, as the console's.
    IdHTTP1.trace = [](const QString &linha) { qCDebug(lcManagerHttp).noquote() << linha; };

    auto *coluna = new QVBoxLayout(Client());
    auto *painel = new QGridLayout;
    coluna->addLayout(painel);
    auto rotulo = [this] { return new QLabel(Client()); };
    m_rotuloSerie = rotulo();
    m_rotuloInicial = rotulo();
    m_rotuloFinal = rotulo();
    m_rotuloMotivo = rotulo();
    m_rotuloOperacao = rotulo();
    // Ties an edit to a field of the row being typed, so the names given below must appear in the
    // select of Q_inutilizacaoEdoc.
    auto edit = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(&DS_inutilizacaoEdoc);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit1 = edit("DBEdit1", "SERIE");
    DBEdit2 = edit("DBEdit2", "NUMERO_INICIAL");
    DBEdit3 = edit("DBEdit3", "NUMERO_FINAL");
    DBEdit4 = edit("DBEdit4", "MOTIVO");
    DBEdit4->setMaxLength(60);
    cmbOperacao = new QComboBox(Client());
    cmbOperacao->setObjectName(QStringLiteral("cmbOperacao"));
    // The item order is the code itself: index 0 is Entrada and index 1 is Saída, the same values
    // the list's case expression translates. Inserting an item before them would shift the codes.
    cmbOperacao->addItems({tr("0 - Entrada"), tr("1 - Saída")});
    cmbOperacao->setCurrentIndex(1);
    // Changed by mouse only.
    cmbOperacao->installEventFilter(this);
    painel->addWidget(m_rotuloSerie, 0, 0);
    painel->addWidget(DBEdit1, 0, 1);
    painel->addWidget(m_rotuloOperacao, 0, 2);
    painel->addWidget(cmbOperacao, 0, 3);
    painel->addWidget(m_rotuloInicial, 1, 0);
    painel->addWidget(DBEdit2, 1, 1);
    painel->addWidget(m_rotuloFinal, 2, 0);
    painel->addWidget(DBEdit3, 2, 1);
    painel->addWidget(m_rotuloMotivo, 3, 0);
    painel->addWidget(DBEdit4, 3, 1, 1, 3);

    DBGrid1 = new TDBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // Eight columns, in the order in which retranslate assigns its captions by index.
    for (const char *campo : {"SERIE", "NUMERO_INICIAL", "NUMERO_FINAL", "MOTIVO_FORMATADO", "DATA_CRIACAO",
                              "NUMERO_PROTOCOLO", "USUARIO_CRIACAO", "OPERACAO"})
        DBGrid1->AddColumn(QString::fromLatin1(campo));
    // The reason, up to 250 characters, takes what the other columns leave
    // and wraps, so the protocol, the date and the user show whole.
    DBGrid1->SetFillColumn(DBGrid1->ColumnByFieldName(QStringLiteral("MOTIVO_FORMATADO")),
                           DBGrid1->fontMetrics().averageCharWidth() * 20);
    DBGrid1->SetDataSource(&DS_Inutilizacoes);
    coluna->addWidget(DBGrid1, 1);
    // Needs the labels and the grid's columns, so it stays at the end.
    retranslate();
}

void TF_Inutilizacao_eDoc::retranslate()
{
    SetCaption(tr("Inutilização"));
    B_Grava->setText(tr("&Inutilizar"));
    B_Grava->setToolTip(tr("Inutiliza faixa de numeração"));
    m_rotuloSerie->setText(tr("Série"));
    m_rotuloInicial->setText(tr("Faixa Inicial"));
    m_rotuloFinal->setText(tr("Faixa Final"));
    m_rotuloMotivo->setText(tr("Motivo"));
    m_rotuloOperacao->setText(tr("Operação"));
    const QStringList titulos = {tr("Série"), tr("Faixa Inicial"), tr("Faixa Final"), tr("Motivo"),
                                 tr("Data"),  tr("Protocolo"),     tr("Usuário"),     tr("Operação")};
    // Column i receives caption i, so both lists must keep the same order and length; the eighth
    // caption heads the computed OPERACAO column.
    for (int i = 0; i < titulos.size(); ++i)
        DBGrid1->Columns(i)->SetCaption(titulos.at(i));
}

void TF_Inutilizacao_eDoc::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

// Returning true swallows both key presses and releases on the operation combo, so arrows or typed
// letters cannot change it. Mouse events, and events of other widgets, go on to the base class.
bool TF_Inutilizacao_eDoc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbOperacao && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    return TF_DetailGrid5::eventFilter(watched, event);
}

// Call it before the window is shown, because FormShow loads the list by this value. It is a
// global and keeps its value between openings until set again.
void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica)
{
    TipoInutilizacao = pnota_servico_eletronica;
}

// Reloads the voided ranges for the current company and kind, then resets the entry query. The row
// being typed is lost, so it is called at the start or once a range is finished, and each caller
// follows it with Edit to begin a new row.
void TF_Inutilizacao_eDoc::abrirListas()
{
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.ParamByName(QStringLiteral("codigo_empresa")).SetValue(EmpresaAtual());
    Q_Inutilizacoes.ParamByName(QStringLiteral("nota_servico_eletronica")).SetAsInteger(int(TipoInutilizacao));
    Q_Inutilizacoes.Open();
    Q_inutilizacaoEdoc.Close();
    Q_inutilizacaoEdoc.Open();
}

void TF_Inutilizacao_eDoc::FormShow()
{
    TF_DetailGrid5::FormShow();
    abrirListas();
    // The empty query starts a new row, which gets its id.
    Q_inutilizacaoEdoc.Edit();
}

// Gives the new row its id as soon as it starts, so a row that is never sent still uses up a
// number.
void TF_Inutilizacao_eDoc::Q_inutilizacaoEdocAfterInsert()
{
    Q_inutilizacaoEdoc.FieldByName(QStringLiteral("id_inutilizacao_nfe"))
        .SetAsFloat(ProximoSequencial(QStringLiteral("kaldo_mat.sq_inutilizacao_nfe")));
    Q_inutilizacaoEdoc.FieldByName(QStringLiteral("indicador_operacao")).SetAsInteger(cmbOperacao->currentIndex());
}

void TF_Inutilizacao_eDoc::B_GravaClick()
{
    // The range is checked first: the clerk confirms only a range that can
    // be voided, named in the question.
    if (MessageDlg(PerguntaInutilizacao(faixaVerificada()), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        inutiliza();
}

// Returns the typed range only if VerificaFaixaInutilizacao accepts it; otherwise it shows the
// refusal, as a warning or an error according to aviso, and aborts, which also skips the
// confirmation question.
TFaixaInutilizacao TF_Inutilizacao_eDoc::faixaVerificada()
{
    // Brings text from an edit that still has the focus into the row before it is read.
    Q_inutilizacaoEdoc.UpdateRecord();
    if (!Q_inutilizacaoEdoc.Editing())
        Q_inutilizacaoEdoc.Edit();
    // A service note's number is as long as its column lets it be.
    TFaixaInutilizacao faixa = FaixaDaLinha(Q_inutilizacaoEdoc, TipoInutilizacao != 0 ? 0 : DigitosNumeroDocumentoFiscal);
    faixa.motivo = DBEdit4->text();
    // The emitter is the company itself and is not chosen in this dialog, so it always counts as
    // present.
    faixa.temEmitente = true;
    bool aviso = false;
    const QString recusa = VerificaFaixaInutilizacao(faixa, &aviso);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, aviso ? TMsgDlgType::mtWarning : TMsgDlgType::mtError, mbOK);
        Abort();
    }
    return faixa;
}

// Repeats the check, so the values sent are those in the dialog now. Most errors of the exchange
// are already shown by enviarInutilizacao; the wrapping here is for what fails outside it, such as
// setting the company.
void TF_Inutilizacao_eDoc::inutiliza()
{
    const TFaixaInutilizacao faixa = faixaVerificada();
    const double empresa = VariantText::AsFloat(EmpresaAtual());
    try {
        Q_inutilizacaoEdoc.FieldByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        enviarInutilizacao(faixa.numeroInicial, faixa.numeroFinal, empresa, faixa.serie, faixa.motivo);
    } catch (const EAbort &) {
        // Aborts come after a message of their own and must not be turned into a second one.
        throw;
    } catch (const std::exception &e) {
        throw Exception(tr("Problemas ao Inutilizar numeração!") + QLatin1Char('\r') + MessageOf(e));
    }
}

// Builds the manager settings from the company's parameters, sends the range and handles both
// outcomes. Exceptions other than aborts are shown here and not passed on to inutiliza.
void TF_Inutilizacao_eDoc::enviarInutilizacao(const QString &numeroInicial, const QString &numeroFinal, double empresa,
                                              const QString &serie, const QString &motivo)
{
    try {
        Q_ParametrosInutilizacao.Close();
        Q_ParametrosInutilizacao.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        Q_ParametrosInutilizacao.Open();
        const TQuery &p = Q_ParametrosInutilizacao;
        ManagerSettings s;
        if (!p.IsEmpty()) {
            s.edoc_host = p.FieldValues(QStringLiteral("edoc_host"));
            s.edoc_porta = p.FieldValues(QStringLiteral("edoc_porta"));
            s.edoc_grupo = p.FieldValues(QStringLiteral("edoc_grupo"));
            s.edoc_usuario = p.FieldValues(QStringLiteral("edoc_usuario"));
            s.edoc_senha = p.FieldValues(QStringLiteral("edoc_senha"));
            s.cnpj = p.FieldByName(QStringLiteral("cnpj")).AsString();
        }
        // This request reads no delimited answer.
        s.edoc_delimitador = QStringLiteral("|");
        // Must run before the address is read and the road is built, as both use the configured
        // client.
        IdHTTP1.configurar(s, s.cnpj);
        ServerURL = IdHTTP1.ServerURL();
        // Positional values: first number, last number, series, reason. The call to
        // TextoFaixaJaInutilizada below starts with the series.
        const TFaixaInutilizacao faixa{numeroInicial, numeroFinal, serie, motivo, true};
        // The group is used twice, in the client's settings and as a value among the request's
        // fields.
        const QString campoGrupo = VariantText::AsString(s.edoc_grupo);
        const QString ano = AnoInutilizacao(p.FieldByName(QStringLiteral("ano")).AsString());
        // Through the road: nfse/inutiliza for service notes, nfe/inutiliza
        // otherwise, each exchange logged under the range.
        TRotaDocumento rota(IdHTTP1, TipoInutilizacao != 0 ? TiposDocumento::NFSe() : TiposDocumento::NFe());
        TTabelaFaixas tabela;
        tabela.tabela = QStringLiteral("kaldo_mat.inutilizacao_nfe");
        tabela.colunaId = QStringLiteral("id_inutilizacao_nfe");
        tabela.sequencia = QStringLiteral("kaldo_mat.sq_inutilizacao_nfe");
        // Here a range belongs to the company, not to a carrier. The cast to an integer matters:
        // QString::number on the double 1234567 would give "1.23457e+06", while the integer gives
        // "1234567".
        tabela.dono = {{QStringLiteral("codigo_empresa"), QString::number(qlonglong(empresa))}};
        const TInutilizacaoFaixa r =
            InutilizaFaixa(rota, Q_inutilizacaoEdoc, tabela, CamposInutilizacaoNFe(campoGrupo, s.cnpj, ano, faixa), false,
                           [](const QString &resposta) { return LerRetornoInutilizacaoNFe(resposta).protocolo; });
        // Already voided: the known protocol is reported, the lists are reloaded and a new row
        // starts. validaRetornoInutilizacao is skipped, so the globals keep their earlier values.
        if (r.desfecho == TDesfechoInutilizacao::JaInutilizada) {
            MessageDlg(TextoFaixaJaInutilizada({serie, numeroInicial, numeroFinal}, r.protocolo),
                       TMsgDlgType::mtWarning, mbOK);
            abrirListas();
            Q_inutilizacaoEdoc.Edit();
            return;
        }
        validaRetornoInutilizacao(r.resposta);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Problemas ao inutilizar faixa de numeração!") + QLatin1Char('\r') + MessageOf(e),
                   TMsgDlgType::mtError, mbOK);
    }
}

void TF_Inutilizacao_eDoc::validaException(const QString &retorno)
{
    ValidaExceptionInutilizacao(retorno);
}

// Reads the NF-e form of the answer for both kinds of document, stores protocol and message in the
// globals and shows the message. The lists are reopened after the box is closed, which clears the
// typed row and reads the voided ranges again.
void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const QString &retorno)
{
    const TRetornoInutilizacao lido = LerRetornoInutilizacaoNFe(retorno);
    setarProtocolo(lido.protocolo);
    setarRetorno(lido.mensagem);
    MessageDlg(RetornoInutilizacao, TMsgDlgType::mtInformation, mbOK);
    abrirListas();
    Q_inutilizacaoEdoc.Edit();
}

void TF_Inutilizacao_eDoc::setarProtocolo(const QString &numero_protocolo)
{
    ProtocoloInutilizacao = numero_protocolo;
}

void TF_Inutilizacao_eDoc::setarRetorno(const QString &retorno_edoc)
{
    RetornoInutilizacao = retorno_edoc;
}
