/*
 * Prints the transit guide or the sanitary certificate for the outgoing note in NotaOrigem.
 * FormShow fills the inputs from the company's print parameters. Both buttons lead to one handler,
 * which opens the report rows, sets the page geometry and opens a job on RDprint1. The body is
 * then printed by a routine found by its configured name, which receives the address of the global
 * window pointer. The ImprimeTotais methods write a layout's closing part on the same job, from
 * the report's current row, the running totals and the typed inputs.
 */
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "printing/core/CertificadoInspecao.h"

#include "framework/core/RotinasModulo.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBCtrls.h"
#include "platform/DialogService.h"
#include "platform/NumEdit.h"
#include "platform/core/Exceptions.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

// Plant routines receive the address of this variable, so they work on whichever window it holds
// when they run; dadosFechamento also reads the typed origin through it.
TF_Rel_Nota_Avulsa_Certificado_Inspecao *F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

// Names of configuration columns, not of routines: the value stored in each column names the
// routine to run, and the same value also selects the page geometry.
const QString kRotinaGuia = QStringLiteral("imprime_guia_transito");
const QString kRotinaCertificado = QStringLiteral("imprime_certificado_inspecao");

// Creates a control under its parent, which owns and frees it, and gives it the object name by
// which it can be found.
template<class T>
T *controle(QWidget *pai, const QString &nome)
{
    auto *c = new T(pai);
    c->setObjectName(nome);
    return c;
}

// Typed letters become capitals, the caret stays where it was.
void maiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        // Text that is already upper case is left alone, because setText would clear the undo
        // history and move the caret. The change does not emit textEdited, so there is no loop.
        const QString upper = texto.toUpper();
        if (upper == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

// A plant routine that cannot be reached; answered with the document's message.
class ErroCarregandoDll : public Exception
{
public:
    // This text is not shown: executaRotina catches the type and displays the message its caller
    // passed.
    ErroCarregandoDll() : Exception(QStringLiteral("erro tratado")) {}
};

// Only Normal maps to the normal font; any other closing font is printed as comp17.
TFonteTexto fonteTexto(FonteFechamento f) { return f == FonteFechamento::Normal ? TFonteTexto::normal : TFonteTexto::comp17; }

} // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget *owner) : TF_Print_Form(owner)
{
    setObjectName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    QWidget *corpo = Client();
    auto *grade = new QGridLayout(corpo);

    rgTipoDocumento = controle<QGroupBox>(corpo, QStringLiteral("rgTipoDocumento"));
    auto *tipos = new QHBoxLayout(rgTipoDocumento);
    rbGuiaTransito = controle<QRadioButton>(rgTipoDocumento, QStringLiteral("rbGuiaTransito"));
    rbCertificadoSanitario = controle<QRadioButton>(rgTipoDocumento, QStringLiteral("rbCertificadoSanitario"));
    tipos->addWidget(rbGuiaTransito);
    tipos->addWidget(rbCertificadoSanitario);
    // The ids are what TipoDocumento returns: 0 for the guide, 1 for the certificate. Neither
    // button starts checked, so the user has to choose before printing.
    m_tipoDocumento = new QButtonGroup(this);
    m_tipoDocumento->addButton(rbGuiaTransito, 0);
    m_tipoDocumento->addButton(rbCertificadoSanitario, 1);
    grade->addWidget(rgTipoDocumento, 0, 0, 1, 4);

    // The series and the first degree value are placeholders that FormShow replaces with the
    // company's parameters; the GRAUS text beside them is not reloaded and stays as typed.
    edSerie = controle<TEdit>(corpo, QStringLiteral("edSerie"));
    edSerie->setText(QStringLiteral("1"));
    edGrau1 = controle<TEdit>(corpo, QStringLiteral("edGrau1"));
    edGrau1->setText(QStringLiteral("0"));
    edGrau2 = controle<TEdit>(corpo, QStringLiteral("edGrau2"));
    edGrau2->setText(QStringLiteral("GRAUS"));
    edVias = controle<TNumEdit>(corpo, QStringLiteral("edVias"));
    edVias->SetDecimals(0);
    AdrockDateTimeEdit3 = controle<QTimeEdit>(corpo, QStringLiteral("AdrockDateTimeEdit3"));
    AdrockDateTimeEdit3->setDisplayFormat(QStringLiteral("HH:mm"));
    AdrockDateTimeEdit3->setTime(QTime(0, 0));
    edNumeroLacre = controle<TEdit>(corpo, QStringLiteral("edNumeroLacre"));
    edtEstabelecimentoOrigem = controle<TEdit>(corpo, QStringLiteral("edtEstabelecimentoOrigem"));
    edMeioTransporte = controle<TEdit>(corpo, QStringLiteral("edMeioTransporte"));
    edPlaca = controle<TEdit>(corpo, QStringLiteral("edPlaca"));
    // The casts give the list one element type, the QLineEdit that maiusculas expects. Only these
    // three inputs are forced to capitals.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edtEstabelecimentoOrigem), static_cast<QLineEdit *>(edMeioTransporte),
                         static_cast<QLineEdit *>(edPlaca)})
        maiusculas(e);
    Memo1 = controle<TMemo>(corpo, QStringLiteral("Memo1"));
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EdtSif = controle<TEdit>(corpo, QStringLiteral("EdtSif"));
    LblSIF = controle<QLabel>(corpo, QStringLiteral("LblSIF"));

    // The loop variable is a reference to the pointer, so the array itself is filled. The labels
    // get their text in retranslate.
    for (QLabel *&r : m_rotulos)
        r = new QLabel(corpo);
    auto *graus = new QHBoxLayout;
    graus->addWidget(edGrau1);
    graus->addWidget(edGrau2);
    // Puts a label at column c and its field at c + 1. When a layout is passed it takes the
    // field's place and the field serves only as the label's buddy: the Graus call puts its label
    // in column 2, both degree edits in column 3, and the shortcut focus on edGrau1.
    const auto linha = [&](int l, int c, QLabel *rotulo, QWidget *campo, QLayout *campos = nullptr) {
        grade->addWidget(rotulo, l, c);
        if (campos)
            grade->addLayout(campos, l, c + 1);
        else
            grade->addWidget(campo, l, c + 1);
        rotulo->setBuddy(campo);
    };
    linha(1, 0, m_rotulos[0], edSerie);
    linha(1, 2, m_rotulos[1], edGrau1, graus);
    linha(2, 0, m_rotulos[2], edVias);
    linha(2, 2, m_rotulos[3], AdrockDateTimeEdit3);
    linha(3, 0, m_rotulos[4], edNumeroLacre);
    linha(3, 2, LblSIF, EdtSif);
    // Placed by hand because this field spans three columns, which the helper above does not
    // offer.
    grade->addWidget(m_rotulos[5], 4, 0);
    grade->addWidget(edtEstabelecimentoOrigem, 4, 1, 1, 3);
    m_rotulos[5]->setBuddy(edtEstabelecimentoOrigem);
    linha(5, 0, m_rotulos[6], edMeioTransporte);
    linha(5, 2, m_rotulos[7], edPlaca);
    grade->addWidget(m_rotulos[8], 6, 0, 1, 4);
    grade->addWidget(Memo1, 7, 0, 1, 4);
    // Labels sit in columns 0 and 2 and fields in 1 and 3, so extra width goes to the fields.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    Q_Parametro_Impressao.SQL.SetText(CertificadoInspecaoSql::ParametroImpressao());
    Q_Verifica_Imprime_Dados.SQL.SetText(CertificadoInspecaoSql::VerificaImprimeDados());
    Q_Relatorio.SQL.SetText(CertificadoInspecaoSql::Relatorio());
    // Holds the alternative statement as text; abreRelatorio copies it into Q_Relatorio when the
    // configured guide calls for it.
    Q_RelatorioMervix.SQL.SetText(CertificadoInspecaoSql::Relatorio(true));

    // The plant forms: 44 lines of 142 columns at 6 lines and 17 characters
    // per inch, margins of 10 mm, one copy, printed unless a run previews.
    RDprint1.Linhas = 44;
    RDprint1.Colunas = 142;
    RDprint1.LinhasPorPolegada = 6;
    RDprint1.CaracteresPorPolegada = 17;
    RDprint1.MargemSuperior = RDprint1.MargemInferior = RDprint1.MargemEsquerda = RDprint1.MargemDireita = 10;
    RDprint1.Copias = 1;
    RDprint1.Previsualizar = false;

    resize(560, 420);
    // Must stay after the controls are created, because it writes to every label and button.
    retranslate();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::retranslate()
{
    SetCaption(tr("Parâmetros de Impressão do Certificado / Guia"));
    rgTipoDocumento->setTitle(tr("Tipo Documento"));
    rbGuiaTransito->setText(tr("Guia Trânsito"));
    rbCertificadoSanitario->setText(tr("Certificado Sanitário"));
    // The order must match the m_rotulos indexes used in the constructor: entry 4, Número Lacre,
    // lands on the label placed beside edNumeroLacre. A new label needs an entry here, a higher
    // loop bound and a slot in the array.
    const QString rotulos[] = {tr("Série"),        tr("Graus"),       tr("Vias"),
                               tr("Hora Lacre"),   tr("Número Lacre"), tr("Estabelecimento de Origem"),
                               tr("Meio Transporte"), tr("Placa"),     tr("Observações")};
    for (int i = 0; i < 9; ++i)
        m_rotulos[i]->setText(rotulos[i]);
    // Kept out of the array because FormShow hides and shows this label together with its field.
    LblSIF->setText(tr("SIF"));
    // The job title follows the window caption, so it changes language with it.
    RDprint1.Titulo = Caption();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_Print_Form::changeEvent(event);
}

// Gives -1 while no button is checked, which the print handler tests for.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::TipoDocumento() const { return m_tipoDocumento->checkedId(); }

// Reads the note's current row. Without a note, or with a closed or empty one, it returns an
// invalid value instead of failing, so query parameters become null and texts come out empty.
QVariant TF_Rel_Nota_Avulsa_Certificado_Inspecao::valorNota(const QString &campo) const
{
    if (!NotaOrigem || !NotaOrigem->Active() || NotaOrigem->IsEmpty())
        return {};
    return NotaOrigem->FieldByName(campo).Value();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow()
{
    TF_Print_Form::FormShow();
    const QVariant empresa = valorNota(QStringLiteral("CODIGO_EMPRESA"));
    // Both queries are closed before binding so that they run again for this note's company each
    // time the window is shown.
    for (TQuery *q : {&Q_Verifica_Imprime_Dados, &Q_Parametro_Impressao}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
        q->Open();
    }
    edSerie->setText(Q_Parametro_Impressao.FieldByName(QStringLiteral("SERIE")).AsString());
    edGrau1->setText(Q_Parametro_Impressao.FieldByName(QStringLiteral("GRAUS")).AsString());
    edVias->SetValue(Q_Parametro_Impressao.FieldByName(QStringLiteral("VIAS")).AsFloat());

    const bool informaSif = Q_Parametro_Impressao.FieldByName(QStringLiteral("INFORMAR_NUMERO_SIF")).AsInteger() == 1;
    // Cleared on every showing, even when the field stays hidden, because dadosFechamento reads
    // its text regardless and would otherwise print the number of an earlier showing.
    EdtSif->clear();
    EdtSif->setVisible(informaSif);
    LblSIF->setVisible(informaSif);
    if (informaSif) {
        TQuery sif;
        sif.SQL.SetText(CertificadoInspecaoSql::SifEmpresa());
        sif.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(EmpresaAtual());
        sif.Open();
        if (!sif.IsEmpty())
            EdtSif->setText(sif.FieldByName(QStringLiteral("SIF")).AsString());
    }
    // Its values now live in the controls, so it can close. Q_Verifica_Imprime_Dados stays open
    // because dadosFechamento reads its flag while printing.
    Q_Parametro_Impressao.Close();
}

// Opens the rows to print. The name passed is the configured guide routine, whichever document was
// chosen, and it decides which statement is used.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::abreRelatorio(const QString &guia)
{
    if (guia == RotinaGuiaComCodigoSif())
        Q_Relatorio.SQL.SetText(Q_RelatorioMervix.SQL.Text());
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName(QStringLiteral("NOTA_SAIDA")).SetValue(valorNota(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    Q_Relatorio.Open();
    // Checked before any print job is opened, so stopping here leaves no job to discard.
    if (Q_Relatorio.IsEmpty()) {
        MessageDlg(tr("Não há produtos para imprimir!"), TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

// Zero in a geometry field means keep the current value. Starting from 44 lines by 136 columns, a
// geometry with linhas 0 and colunas 80 gives 44 by 80.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::aplicaGeometria(const GeometriaPagina &g)
{
    const auto define = [](int &valor, int novo) {
        if (novo != 0)
            valor = novo;
    };
    define(RDprint1.Linhas, g.linhas);
    define(RDprint1.Colunas, g.colunas);
    define(RDprint1.LinhasPorPolegada, g.linhasPorPolegada);
    define(RDprint1.CaracteresPorPolegada, g.caracteresPorPolegada);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick() { B_VisualizaClick(B_Visualiza); }

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_ImprimeClick() { B_VisualizaClick(B_Imprime); }

// Common run of both buttons, told apart only by the sender. The document type is checked before
// any query, and the geometry is set before imprimeDocumento opens the job.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(QObject *Sender)
{
    const int tipo = TipoDocumento();
    if (tipo < 0) {
        MessageDlg(tr("Informe o tipo de Documento para imprimir!"), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const QString guia = ConfigSistema(kRotinaGuia).toString().trimmed();
    abreRelatorio(guia);
    // Set on every run, so a preview does not carry over to the next print.
    RDprint1.Previsualizar = Sender == B_Visualiza;
    if (tipo == 0) {
        // Restores the guide's base page before the geometry is applied, since aplicaGeometria
        // leaves alone what the geometry gives as zero. The guide uses 136 columns, not the 142
        // set in the constructor.
        RDprint1.Linhas = 44;
        RDprint1.Colunas = 136;
        // The products are queried only for guides whose page depends on them. That check can show
        // its message and abort, again before a job exists.
        if (GuiaDependeDeComestivel(guia))
            layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        aplicaGeometria(GeometriaGuia(guia, layout_comestivel != 0));
        imprimeDocumento(&TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimirGuiaTransito);
    } else {
        aplicaGeometria(GeometriaCertificado(ConfigSistema(kRotinaCertificado).toString().trimmed()));
        imprimeDocumento(&TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimirCertificadoSanitario);
    }
}

// Brackets a document routine with the print job. The job is closed only when the routine returns;
// if an exception comes out, the job is discarded and the exception goes on to the caller.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimeDocumento(void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*rotina)())
{
    RDprint1.Abrir();
    try {
        (this->*rotina)();
    } catch (...) {
        RDprint1.Descartar();
        throw;
    }
    RDprint1.Fechar();
}

// Runs the routine whose name is stored in the given configuration column. An empty name and a
// name that is not registered end alike, with the caller's message. Any other exception passes
// through, and imprimeDocumento then discards the job.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::executaRotina(const QString &coluna, const QString &mensagem)
{
    // Configured names only ever reach the module's own routines.
    try {
        const QString nome = ConfigSistema(coluna).toString().trimmed();
        RotinasModulo::Rotina rotina = nome.isEmpty() ? RotinasModulo::Rotina() : RotinasModulo::Procura(nome);
        if (!rotina)
            throw ErroCarregandoDll();
        // The argument is the address of the global pointer, so the routine must cast it back to a
        // pointer to a window pointer, not to a window.
        rotina(static_cast<void *>(&F_Rel_Nota_Avulsa_Certificado_Inspecao));
    } catch (const ErroCarregandoDll &) {
        MessageDlg(mensagem, TMsgDlgType::mtError, mbOK);
    }
}

// This method and the next exist to give imprimeDocumento a parameterless member to call, each
// tying a configuration column to its own error text.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimirGuiaTransito()
{
    executaRotina(kRotinaGuia, tr("Não foi possível executar a impressão da(s) guia(s) de transito!"));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimirCertificadoSanitario()
{
    executaRotina(kRotinaCertificado, tr("Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
}

// Takes a snapshot for the closing part. Report fields come from the row Q_Relatorio stands on, so
// the query must be open; the totals and the consignee state are copied as they are, so they have
// to be up to date before this is called.
DadosFechamento TF_Rel_Nota_Avulsa_Certificado_Inspecao::dadosFechamento() const
{
    const auto campo = [this](const char *nome) { return Q_Relatorio.FieldByName(QString::fromLatin1(nome)).AsString(); };
    DadosFechamento d;
    d.notas = campo("NOTAS");
    d.pontoEmbarque = campo("PONTO_EMBARQUE");
    d.remetente = campo("REMETENTE");
    d.embarcador = campo("EMBARCADOR");
    d.estabelecimentoOrigem = campo("ESTABELECIMENTO_ORIGEM");
    d.destino = campo("DESTINO");
    d.cidade = campo("CIDADE");
    // Only the date is kept; the time of issue is dropped.
    d.dataEmissao = Q_Relatorio.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date();
    d.totalPeso = Total_Peso;
    d.totalQuantidade = Total_Quantidade;
    d.consignatarioIni = Consignatario_Ini;
    d.imprimeDiversos = ImprimeDiversos;
    d.serie = edSerie->text();
    d.grau1 = edGrau1->text();
    d.grau2 = edGrau2->text();
    d.meioTransporte = edMeioTransporte->text();
    d.numeroLacre = edNumeroLacre->text();
    d.sif = EdtSif->text();
    // The origin typed on the window the global holds.
    const TF_Rel_Nota_Avulsa_Certificado_Inspecao *janela =
        F_Rel_Nota_Avulsa_Certificado_Inspecao ? F_Rel_Nota_Avulsa_Certificado_Inspecao : this;
    d.estabelecimentoOrigemInformado = janela->edtEstabelecimentoOrigem->text();
    d.horaLacre = AdrockDateTimeEdit3->time();
    // The conversion cuts off any fraction: 2.9 would give 2 copies.
    d.vias = int(edVias->Value());
    // A flag query that is not open counts as 0, so the closing can be built even if FormShow did
    // not run.
    d.imprimeDadosCertificado =
        Q_Verifica_Imprime_Dados.Active() ? Q_Verifica_Imprime_Dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsInteger() : 0;
    d.cidadeEmpresa = valorNota(QStringLiteral("CIDADE")).toString();
    d.nomeEmpresa = valorNota(QStringLiteral("NOME_EMPRESA")).toString();
    d.calculoFaturamento = ConfigSistema(QStringLiteral("calculo_faturamento")).toString();
    d.colunaOrigem = Col;
    return d;
}

// EscritasFechamento turns the snapshot into positioned texts, and this loop only sends them to
// the printer. A change in a closing's position or wording therefore belongs there, not here.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimeTotais(LayoutFechamento layout)
{
    for (const EscritaFechamento &e : EscritasFechamento(layout, dadosFechamento()))
        RDprint1.ImpF(e.linha, e.coluna, e.texto, fonteTexto(e.fonte));
}

// Closing of the standard certificate. The methods that follow differ only in the layout they pass
// on, and give the plant routines one call per layout.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario()
{
    imprimeTotais(LayoutFechamento::CertificadoSanitario);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioKepLunde()
{
    imprimeTotais(LayoutFechamento::CertificadoSanitarioKepLunde);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoMervix()
{
    imprimeTotais(LayoutFechamento::GuiaTransitoMervix);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoMervixCassilandia()
{
    imprimeTotais(LayoutFechamento::GuiaTransitoMervixCassilandia);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoKepLunde()
{
    imprimeTotais(LayoutFechamento::GuiaTransitoKepLunde);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoCalventra()
{
    imprimeTotais(LayoutFechamento::GuiaTransitoCalventra);
}

// Copies the window's state into a struct, lets the free function of the same name judge the
// current row's consignee and destination, and copies the result back. The two initial values are
// input only and are not written back. The braces must follow the struct's field order.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos()
{
    EstadoDiversos e{Consignatario_Ini, Destino_Ini, Consignatario_Fim, Destino_Fim, ImprimeDiversos, ChecouDiversos};
    ::VerificaDiversos(e, Q_Relatorio.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString(),
                       Q_Relatorio.FieldByName(QStringLiteral("DESTINO")).AsString());
    Consignatario_Fim = e.consignatarioFim;
    Destino_Fim = e.destinoFim;
    ImprimeDiversos = e.imprimeDiversos;
    ChecouDiversos = e.checouDiversos;
}

// The leading colons select the free function; without them the method would call itself without
// end.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const QString &Line) const { return ::RemoveChar(Line); }

// Reads the flag of each product on the note and lets EscolheComestivel reduce them to one value.
// The caller treats 0 as false and anything else as true.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel()
{
    TQuery q;
    q.SQL.SetText(CertificadoInspecaoSql::ProdutoComestivel());
    // Here the note is identified by its number together with the company, while abreRelatorio
    // uses the sequential key alone.
    q.ParamByName(QStringLiteral("NOTA_SAIDA")).SetValue(valorNota(QStringLiteral("NOTA_SAIDA")));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(valorNota(QStringLiteral("CODIGO_EMPRESA")));
    q.Open();
    QList<int> flags;
    for (; !q.Eof(); q.Next())
        flags << q.FieldByName(QStringLiteral("COMESTIVEL")).AsInteger();
    const int comestivel = EscolheComestivel(flags);
    // A negative answer means there is nothing to decide from; the run is aborted, so callers only
    // ever get zero or more.
    if (comestivel < 0) {
        MessageDlg(tr("Não há produtos para imprimir!"), TMsgDlgType::mtError, mbOK);
        Abort();
    }
    return comestivel;
}
