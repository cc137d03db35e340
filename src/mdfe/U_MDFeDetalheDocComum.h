#pragma once
// What the three carried-document dialogs of the manifest editor share:
// building their labelled edits and lookup buttons, opening and locking an
// edit with its button, F3 on an edit clicking its button, the lookups of
// municipalities and consignees, and the exits that derive a
// municipality's or consignee's data from the code typed.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QLabel;
class QToolButton;
class TDataSet;
class TField;

namespace DocumentosMDFe {
struct TInformacoes;
}

namespace DocDialogo {

// The column names of one municipality of a row: id, IBGE code, name.
struct TColunasMunicipio
{
    QString id;
    QString cod;
    QString nom;
};
TColunasMunicipio Descarregamento();
TColunasMunicipio Carregamento();

// The "inform the document" box on INFORMAR_CTE_NFE (checked "1").
TDBCheckBox *NovaCaixaInformar(QWidget *parent, const char *nome);

TDBEdit *NovoEdit(QWidget *parent, const char *nome, const char *campo, int tamanho = 0);
// A field only shown: read-only, no tab stop, in the menu colour.
TDBEdit *NovoTexto(QWidget *parent, const char *nome, const char *campo);
QToolButton *NovoBotao(QWidget *parent, const char *nome);
// A looked-up code: the edit "edt<nome>" on `campo`, its button
// "btn<nome>" and the name shown "txt<nome>" on `campoNome`, made in that
// order.
void NovaPesquisa(QWidget *parent, const char *nome, const char *campo, const char *campoNome, TDBEdit *&edit,
                  QToolButton *&botao, TDBEdit *&texto);

// One row of a dialog's grid: label, edit, and optionally a lookup button
// and the label-like edit of the name.
void Linha(QGridLayout &grade, int linha, QLabel *rotulo, QWidget *edit, QToolButton *botao = nullptr,
           QWidget *texto = nullptr);

// Open: editable with the window colour; locked: read-only with the
// button-face colour. The lookup button is enabled exactly when open.
void Abre(TDBEdit *edit, QToolButton *botao, bool aberto);
bool Aberto(const TDBEdit *edit);
// The focus to `w` when it can take it.
void Foca(QWidget *w);

// The dataset behind a dialog's controls, nullptr while none is bound.
// The exits act only while its row is being edited: the focus leaving as
// the dialog closes after a save must not put the stored row into edit
// state again.
TDataSet *DataSetDe(const TDBEdit *edit);
// The dataset in edit state (a row being inserted stays so).
void Editar(TDataSet &dados);

// The key code of a key press as the suite's handlers read it (F3 = 114);
// 0 for any other event.
int CodigoTecla(QEvent *event);
bool EhF3(int key);
// F3 clicks the edit's lookup button (the list window's ApertaF3).
void ApertaF3(int key, QToolButton *botao);

// The list window's lookup into the edit's field, then the edit's exit.
void Pesquisa(const QString &sql, TDBEdit *edit);
QString SqlMunicipios();
QString SqlDestinatarios();

// The municipality typed: its stored name, or cleared; when the id is not
// 0 its IBGE code and, with `uf`, its state.
void MunicipioExit(TDataSet &dados, const TColunasMunicipio &colunas, bool uf);

// The consignee chosen in the lookup of the CT-e dialogs: the entity's id
// for the code chosen, then the edit's exit. Nothing when cancelled.
void PesquisaDestinatarioPorId(TDBEdit *edit);
// The consignee typed by id into `edit`: its name, or cleared; an inactive
// consignee is refused.
void DestinatarioPorIdExit(TDataSet &dados, TDBEdit *edit);
// The error of an inactive consignee; the focus stays on the edit; aborts.
[[noreturn]] void DestinatarioInativo(TDBEdit *edit);

// The series of the document typed into `edit`, as looked up (null when
// the document does not exist): stored in the row, or `mensagem` shown,
// the series cleared, the focus kept on the edit and the exit aborted.
void DefineSerie(TDataSet &dados, TDBEdit *edit, const QVariant &serie, const QString &mensagem);

// The row, in edit state, takes the values of the document found, field by
// field in the order given.
void Preenche(TDataSet &dados, std::initializer_list<std::pair<const char *, QVariant>> campos);
// The columns a CT-e and an NF-e row both take from the document found.
void PreencheInformacoes(TDataSet &dados, const DocumentosMDFe::TInformacoes &i);

} // namespace DocDialogo

// What the three carried-document dialogs share as windows: their dataset,
// the F3 key of their lookup edits and their texts following the language.
class TF_MDFeDetalheDocBase : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheDocBase(QWidget *owner = nullptr);

protected:
    // The edit whose data source the dialog reads (all controls share it).
    void SetEditDados(const TDBEdit *edit) { m_edtDados = edit; }
    TDataSet *dataSet() const;
    // The dataset while its row is being edited; nullptr otherwise.
    TDataSet *emEdicao() const;
    // The access key typed, trimmed, while the row is being edited; empty
    // otherwise.
    QString chaveDigitada() const;

    // A lookup edit and its button: the click, the exit and the key press
    // handlers (F3 clicking the button is left to `teclaPressionada`).
    void LigaPesquisa(TDBEdit *edit, QToolButton *botao, std::function<void()> clique, std::function<void()> saida,
                      std::function<void(int)> teclaPressionada);

    // The texts in the current language; each dialog sets its own.
    virtual void retranslate() {}
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TDBEdit *m_edtDados = nullptr;
    QHash<const QObject *, std::function<void(int)>> m_teclas;
};

