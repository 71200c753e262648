#pragma once
#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

namespace tarvelune::test {

// Runs `acao` on the modal dialog of type T as soon as it is open.
template <class T>
void quandoAberta(const std::function<void(T*)>& acao)
{
    auto* espera = new QTimer;
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [espera, acao] {
        if (auto* janela = qobject_cast<T*>(QApplication::activeModalWidget())) {
            espera->stop();
            espera->deleteLater();
            acao(janela);
        }
    });
    espera->start();
}

} // namespace tarvelune::test
