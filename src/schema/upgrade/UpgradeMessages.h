#pragma once
#include <QString>

namespace tarvelune {

// The texts of the upgrade window's boxes.
QString tituloConfirmacaoAtualizacao();   // first box
QString tituloAtualizacaoSistema();       // success and failure boxes, window caption
QString mensagemConfirmacaoAtualizacao(int versaoAtual, int versaoAlvo, const QString& tituloSistema);
QString mensagemAtualizacaoConcluida(int versaoAlvo, const QString& tituloSistema);
// An upgrade that stopped, told by its cause: another workstation or program
// holding the database gives the system's four lines; any other cause is
// named (a full disk, no permission, the copy before a step...), with the
// version the database stays at.
QString mensagemAtualizacaoFalhou(const QString& tituloSistema, const struct UpgradeOutcome& outcome);
// A database older than the oldest one this program can carry forward.
QString mensagemVersaoNaoSuportada(int versaoAtual, int primeiraSuportada, const QString& tituloSistema);
// The line shown while a step runs.
QString textoProgressoAtualizacao(int versao, int versaoAlvo);

} // namespace tarvelune
