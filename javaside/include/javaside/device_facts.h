#pragma once
// javaside::DeviceFacts: what the Java side reports about the device. FromMachine() reads them from the
// machine the process runs on (a desktop has no IMEI and no SIM); a host or test may fill them itself.
//
// Thread: a plain value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace javaside {

struct DeviceFacts {
  // A stable id of this machine (/etc/machine-id, else the host name).
  std::string serial;
  // Null: the device has no telephony id.
  std::optional<std::string> imei;
  // "aa:bb:cc:dd:ee:ff" of the first interface with a hardware address; Android's "02:00:00:00:00:00"
  // when none can be read.
  std::string macAddress = "02:00:00:00:00:00";
  // The hardware address of the first network interface that has one (empty when none).
  std::vector<std::uint8_t> firstInterfaceAddress;
  // ISO codes from the locale ("en", "US").
  std::string language = "en";
  std::string country = "US";
  // The network operator of the SIM; empty without one.
  std::string simOperatorName;

  static DeviceFacts FromMachine();
};

}  // namespace javaside
