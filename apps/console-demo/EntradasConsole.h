#pragma once
// The console's entries as the suite's other modules call them, for the
// demo: each has its name on the command line, the demo documents it can
// open and the hand-over its callers make before they open the console
// (an id, or ids under a key of KALDO.CLAUSULA_IN). The coupons have no
// entry of the console's own: the point of sale drives its operations
// (PontoDeVendaDemo).
#include <QList>
#include <QString>
#include <optional>

enum class EntradaConsole { NFe, NFSe, CTe, Viagem, Romaneio, OrdemCompra, Cupom };

struct DescricaoEntrada
{
    EntradaConsole entrada;
    QString nome;    // on the command line: "nfe"
    QString titulo;  // "NF-e"
    // The entry takes several documents at once (ids under a key); the
    // others take one.
    bool varios = false;
};

const QList<DescricaoEntrada> &EntradasConsole();
const DescricaoEntrada &Descricao(EntradaConsole entrada);
std::optional<EntradaConsole> EntradaPorNome(const QString &nome);
// "nfe, nfse, …", for the help and the error of an unknown name.
QString NomesEntradas();

// The demo's documents an entry opens, on the host connection: the id
// first, then the columns a clerk chooses by.
QString SqlDocumentosEntrada(EntradaConsole entrada);

// Hands the documents over as the entry's callers do, creates the console
// as they do (held in F_eDoc), runs the entry (modal) and frees the
// console. Not for the coupons.
void AbreConsole(EntradaConsole entrada, const QList<qlonglong> &ids);
