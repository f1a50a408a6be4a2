import 'package:json_annotation/json_annotation.dart';

part 'demo.g.dart';

@JsonSerializable(explicitToJson: true)
class Demo {
  int? id;
  String? name;
  DemoAddress? address;
  List<String>? tags;
  List<DemoOrders>? orders;
  List<List<int>?>? grid;

  Demo({this.id, this.name, this.address, this.tags, this.orders, this.grid});

  factory Demo.fromJson(Map<String, dynamic> json) => _$DemoFromJson(json);

  Map<String, dynamic> toJson() => _$DemoToJson(this);
}

@JsonSerializable()
class DemoAddress {
  String? street;
  String? zip;

  DemoAddress({this.street, this.zip});

  factory DemoAddress.fromJson(Map<String, dynamic> json) =>
      _$DemoAddressFromJson(json);

  Map<String, dynamic> toJson() => _$DemoAddressToJson(this);
}

@JsonSerializable()
class DemoOrders {
  String? sku;
  int? qty;
  double? price;

  DemoOrders({this.sku, this.qty, this.price});

  factory DemoOrders.fromJson(Map<String, dynamic> json) =>
      _$DemoOrdersFromJson(json);

  Map<String, dynamic> toJson() => _$DemoOrdersToJson(this);
}
