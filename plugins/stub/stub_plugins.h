#pragma once

namespace runtime {
class PluginRegistrar;
}

#define STUB_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Registration functions of the stub plugin libraries nerio, tessel and quorin.
STUB_PLUGIN_EXPORT void NerioSdkPluginCApiRegisterWithRegistrar(
    runtime::PluginRegistrar* registrar);
STUB_PLUGIN_EXPORT void TesselPluginCApiRegisterWithRegistrar(runtime::PluginRegistrar* registrar);
STUB_PLUGIN_EXPORT void QuorinPluginCApiRegisterWithRegistrar(runtime::PluginRegistrar* registrar);
