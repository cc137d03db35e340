#pragma once
// What the three carried-document dialogs of the manifest editor share:
// building their labelled edits and lookup buttons, opening and locking an
// edit with its button, F3 on an edit clicking its button, the lookups of
// municipalities and consignees, and the exits that derive a
// municipality's or consignee's data from the code typed.
#include "platform/DBCtrls.h"

#include <QString>

class QGridLayout;
class QLabel;
class QToolButton;
class TDataSet;
class TField;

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

TDBEdit *NovoEdit(QWidget *parent, const char *nome, const char *campo, int tamanho = 0);
// A field only shown: read-only, no tab stop, in the menu colour.
TDBEdit *NovoTexto(QWidget *parent, const char *nome, const char *campo);
QToolButton *NovoBotao(QWidget *parent, const char *nome);

// One row of a dialog's grid: label, edit, and optionally a lookup button
// and the label-like edit of the name.
void Linha(QGridLayout &grade, int linha, QLabel *rotulo, QWidget *edit, QToolButton *botao = nullptr,
           QWidget *texto = nullptr);

// Open: editable with the window colour; locked: read-only with the
// button-face colour. The lookup button is enabled exactly when open.
void Abre(TDBEdit *edit, QToolButton *botao, bool aberto);
bool Aberto(const TDBEdit *edit);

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

} // namespace DocDialogo
