#pragma once
// Answers the certificate's password prompt (frmSenhaCertificado) as a
// clerk does: each time it opens, the next password typed and OK pressed,
// Cancelar once none is left; what it said before asking is recorded.
#include "nfe/janelas/frmSenhaCertificado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace tarvelune::test {

class RespostasSenha : public QObject {
public:
    explicit RespostasSenha(QStringList senhas) : m_senhas(std::move(senhas))
    {
        connect(&m_relogio, &QTimer::timeout, this, [this] { responder(); });
        m_relogio.start(0);
    }
    int pedidos = 0;
    QStringList avisos;
    QString ultimoTitulo;
    bool ecoSenha = false;

private:
    void responder()
    {
        auto* pedido = qobject_cast<nfe::frmSenhaCertificado*>(QApplication::activeModalWidget());
        if (!pedido || pedido->property("respondido").toBool())
            return;
        pedido->setProperty("respondido", true);
        ++pedidos;
        avisos << (pedido->lblAviso->isVisibleTo(pedido) ? pedido->lblAviso->text() : QString());
        ultimoTitulo = pedido->windowTitle();
        ecoSenha = pedido->txtSenha->echoMode() == QLineEdit::Password;
        if (m_senhas.isEmpty()) {
            pedido->btnCancelar->click();
            return;
        }
        pedido->txtSenha->setText(m_senhas.takeFirst());
        pedido->btnOK->click();
    }

    QStringList m_senhas;
    QTimer m_relogio;
};

} // namespace tarvelune::test
