#pragma once
// The module's windows that no console entry opens, for the demo: each has
// its name on the command line (kaldo-console-demo --janela NAME) and opens
// modal on the host's connection as the suite's module that owns it would
// open it:
// - "boletos": the slip window shown, with its direct printing, on the
//   demo notes with open titles a clerk chooses (handed over under key 9);
// - "layouts": the list of invoice layouts on pre-printed forms, whose
//   editor opens the report designer;
// - "modelos": the document models' print window.
#include <QList>
#include <QString>
#include <optional>

enum class JanelaDemo { Boletos, Layouts, Modelos };

struct DescricaoJanela
{
    JanelaDemo janela;
    QString nome;    // on the command line: "boletos"
    QString titulo;  // "Impressão de boletos"
};

const QList<DescricaoJanela> &JanelasDemo();
std::optional<JanelaDemo> JanelaPorNome(const QString &nome);
// "boletos, layouts, modelos", for the help and the error of an unknown name.
QString NomesJanelas();

// The demo's exit notes with open titles of a bank, on the host
// connection: the note first, then the columns a clerk chooses by.
QString SqlNotasComBoletos();
struct EscolhaDemo;
// The chooser of those notes, whose button opens AbreJanelaBoletos.
EscolhaDemo EscolhaBoletos();
// Hands the notes over under key 9 and shows the slip window with its
// direct printing, modal; key 9 is cleared after.
void AbreJanelaBoletos(const QList<qlonglong> &notas);

// The window (for "boletos", the choice of the notes first), modal.
void AbreJanelaDemo(JanelaDemo janela);
