import 'package:freezed_annotation/freezed_annotation.dart';

part 'demo.freezed.dart';
part 'demo.g.dart';

@freezed
abstract class Demo with _$Demo {
  const factory Demo({
    required int id,
    required String name,
    required DemoAddress address,
    required List<String> tags,
    required List<DemoOrders> orders,
    required List<List<int>?> grid,
  }) = _Demo;

  factory Demo.fromJson(Map<String, dynamic> json) => _$DemoFromJson(json);
}

@freezed
abstract class DemoAddress with _$DemoAddress {
  const factory DemoAddress({required String street, required String zip}) =
      _DemoAddress;

  factory DemoAddress.fromJson(Map<String, dynamic> json) =>
      _$DemoAddressFromJson(json);
}

@freezed
abstract class DemoOrders with _$DemoOrders {
  const factory DemoOrders({
    required String sku,
    required int qty,
    required double price,
  }) = _DemoOrders;

  factory DemoOrders.fromJson(Map<String, dynamic> json) =>
      _$DemoOrdersFromJson(json);
}
