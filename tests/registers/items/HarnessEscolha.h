#pragma once
// A small window that opens a picker through the window registry, as the
// transaction and party windows do, and keeps what the picker hands back.
#include "common/ui/WindowRegistry.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tarvelune::test {

class HarnessEscolha : public QWidget {
public:
    QVariant recebido;
    int escolhas = 0;

    // Opens the picker beside the harness; the picker itself comes back.
    template <class T>
    T* abrir(const QString& janela, const QVariant& parametros = {})
    {
        AberturaJanela abertura;
        abertura.parametros = parametros;
        abertura.aoEscolher = [this](const QVariant& escolha) {
            recebido = escolha;
            ++escolhas;
        };
        QWidget* aberta = WindowRegistry::instance().open(janela, abertura);
        return qobject_cast<T*>(aberta);
    }
};

} // namespace tarvelune::test
