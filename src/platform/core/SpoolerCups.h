#pragma once
// The print spooler's commands (CUPS), each started with an argument list
// (no shell between) and waited for with a time-out: raw jobs for the text
// printers and the queues' stored options.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TComandoSpooler
{
    bool iniciou = false;  // the program could be started and ended in time
    int codigo = -1;       // its exit code
    QByteArray saida;      // what it wrote on its standard output
};

TComandoSpooler ExecutaComandoSpooler(const QString &programa, const QStringList &argumentos,
                                      const QByteArray &entrada = {});

// The bytes as a raw job on the queue ("lp -d <queue> -o raw"); raises
// "Falha ao imprimir na impressora " + queue when the job is not taken.
void EnviaTrabalhoBruto(const QString &fila, const QByteArray &dados);
