#pragma once
// The start-up layer's classes as the type registry knows them: one Register<Class>() at the bottom of
// each class's own source file, listed in order by RegisterBootExports (boot_exports.cpp). Each runs
// once; only that list calls them.

namespace Vantor::Update {

void RegisterAppDataDecomper();
void RegisterBackGroundDownload();
void RegisterAutoHotResDownLoad();
void RegisterBreakPointDownload();

}  // namespace Vantor::Update

namespace Vantor::Boot {

void RegisterConfigs();
void RegisterLoadFirstHelper();
void RegisterLoadingFirst();
void RegisterPlayMovie();

}  // namespace Vantor::Boot
