/*
 * Holds 98 window names as inline constexpr char arrays. Being inline (C++17), each has a single
 * definition shared by every translation unit that includes the header. Each converts implicitly
 * wherever a QString or const char* is expected. Because they are variables and not literals, they
 * cannot be passed to QStringLiteral.
 */
#pragma once

// The name of every window the program opens, registers or finds, spelled as
// the system names it ("frmcli"): the registry, the menus, the permission
// checks and the windows' own objectName use these, never a literal of their own.
// Each is a plain constant string, so it can stand where a QString is taken.
namespace tarvelune::janelas {

// WindowRegistry lowercases names for its keys, so lookup ignores case. The case written here
// still becomes the objectName of a window that has none, so it should match what the permission
// checks read.
inline constexpr char frmANF[] = "frmANF";
inline constexpr char frmasenh[] = "frmasenh";
inline constexpr char frmAtiEx[] = "frmAtiEx";
inline constexpr char frmativi[] = "frmativi";
inline constexpr char frmatual[] = "frmatual";
inline constexpr char frmAtVal[] = "frmAtVal";
inline constexpr char frmBack[] = "frmBack";
inline constexpr char frmbairr[] = "frmbairr";
inline constexpr char frmBanco[] = "frmBanco";
inline constexpr char frmBCli[] = "frmBCli";
inline constexpr char frmCaixa[] = "frmCaixa";
inline constexpr char frmCanNF[] = "frmCanNF";
inline constexpr char frmcidad[] = "frmcidad";
inline constexpr char frmClass[] = "frmClass";
// sizeof counts the terminator: sizeof(frmcli) is 7, the six letters plus the null, so length
// arithmetic must subtract one.
inline constexpr char frmcli[] = "frmcli";
// frmCNF and frmCNFe differ only by a trailing letter and stay distinct keys after lowercasing; no
// two names here collide in lowercase.
inline constexpr char frmCNF[] = "frmCNF";
inline constexpr char frmCNFe[] = "frmCNFe";
inline constexpr char frmCodIBGE[] = "frmCodIBGE";
inline constexpr char frmCoCom[] = "frmCoCom";
inline constexpr char frmCoHis[] = "frmCoHis";
inline constexpr char frmConBD[] = "frmConBD";
inline constexpr char frmCondP[] = "frmCondP";
inline constexpr char frmConMa[] = "frmConMa";
inline constexpr char frmConfi[] = "frmConfi";
inline constexpr char frmConta[] = "frmConta";
inline constexpr char frmCoOrP[] = "frmCoOrP";
inline constexpr char frmCoPacte[] = "frmCoPacte";
inline constexpr char frmCoVen[] = "frmCoVen";
inline constexpr char frmCTpre[] = "frmCTpre";
inline constexpr char frmDesPG[] = "frmDesPG";
inline constexpr char frmDesPr[] = "frmDesPr";
inline constexpr char frmDGPr[] = "frmDGPr";
inline constexpr char frmDNF[] = "frmDNF";
inline constexpr char frmDPer[] = "frmDPer";
inline constexpr char frmDPUni[] = "frmDPUni";
inline constexpr char frmEDupl[] = "frmEDupl";
inline constexpr char frmEndVe[] = "frmEndVe";
inline constexpr char frmENF[] = "frmENF";
inline constexpr char frmExEma[] = "frmExEma";
inline constexpr char frmEspecie[] = "frmEspecie";
inline constexpr char frmestad[] = "frmestad";
inline constexpr char frmEstCi[] = "frmEstCi";
inline constexpr char frmExper[] = "frmExper";
// Names are not limited to the short form: this one is 27 characters, and the registry and
// objectName take any length.
inline constexpr char frmExportacaoProdutoWebTray[] = "frmExportacaoProdutoWebTray";
inline constexpr char frmfire[] = "frmfire";
inline constexpr char frmFunci[] = "frmFunci";
inline constexpr char frmFunco[] = "frmFunco";
inline constexpr char frmgprod[] = "frmgprod";
inline constexpr char frmGraIn[] = "frmGraIn";
inline constexpr char frmGrCon[] = "frmGrCon";
inline constexpr char frmGServ[] = "frmGServ";
inline constexpr char frmGTpre[] = "frmGTpre";
inline constexpr char frmGUsua[] = "frmGUsua";
// The list is not strictly alphabetical, so a new name cannot be placed by sorting alone; search
// the whole list before adding, to keep names unique.
inline constexpr char frmImportacaoProdutoWebTray[] = "frmImportacaoProdutoWebTray";
inline constexpr char frmHistObs[] = "frmHistObs";
inline constexpr char frmHisVe[] = "frmHisVe";
inline constexpr char frmLisPre[] = "frmLisPre";
inline constexpr char frmLisPro[] = "frmLisPro";
inline constexpr char frmmarca[] = "frmmarca";
inline constexpr char frmMDI[] = "frmMDI";
inline constexpr char frmMotAc[] = "frmMotAc";
inline constexpr char frmMsnRe[] = "frmMsnRe";
inline constexpr char frmNatal[] = "frmNatal";
inline constexpr char frmNatur[] = "frmNatur";
inline constexpr char frmNovaBase[] = "frmNovaBase";
inline constexpr char frmpais[] = "frmpais";
inline constexpr char frmPermi[] = "frmPermi";
inline constexpr char frmPerUn[] = "frmPerUn";
inline constexpr char frmPGene[] = "frmPGene";
inline constexpr char frmPlCon[] = "frmPlCon";
inline constexpr char frmPNF[] = "frmPNF";
inline constexpr char frmPPlan[] = "frmPPlan";
inline constexpr char frmprod[] = "frmprod";
// frmProdutoWeb is a prefix of frmProdutoWebTray. The registry compares whole keys, so one never
// matches the other.
inline constexpr char frmProdutoWeb[] = "frmProdutoWeb";
inline constexpr char frmProdutoWebTray[] = "frmProdutoWebTray";
inline constexpr char frmPSerie[] = "frmPSerie";
inline constexpr char frmRelCl[] = "frmRelCl";
inline constexpr char frmRelCP[] = "frmRelCP";
inline constexpr char frmRelIE[] = "frmRelIE";
inline constexpr char frmRelMa[] = "frmRelMa";
inline constexpr char frmRelRI[] = "frmRelRI";
inline constexpr char frmRelTabPreco[] = "frmRelTabPreco";
inline constexpr char frmRelVe[] = "frmRelVe";
inline constexpr char frmRotei[] = "frmRotei";
inline constexpr char frmSelImpr[] = "frmSelImpr";
inline constexpr char frmServi[] = "frmServi";
inline constexpr char frmSGrCo[] = "frmSGrCo";
inline constexpr char frmSGrPr[] = "frmSGrPr";
inline constexpr char frmSGrSe[] = "frmSGrSe";
inline constexpr char frmSob[] = "frmSob";
inline constexpr char frmSplash[] = "frmSplash";
inline constexpr char frmtmoed[] = "frmtmoed";
inline constexpr char frmTPreco[] = "frmTPreco";
inline constexpr char frmTransf[] = "frmTransf";
inline constexpr char frmTrVen[] = "frmTrVen";
inline constexpr char frmunime[] = "frmunime";
inline constexpr char frmUsuar[] = "frmUsuar";
inline constexpr char frmVenda[] = "frmVenda";

} // namespace tarvelune::janelas
