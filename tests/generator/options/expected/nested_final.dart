class Demo {
  final int? id;
  final String? name;
  final DemoAddress? address;
  final List<String>? tags;
  final List<DemoOrders>? orders;
  final List<List<int>?>? grid;

  Demo({this.id, this.name, this.address, this.tags, this.orders, this.grid});

  factory Demo.fromJson(Map<String, dynamic> json) => Demo(
    id: json['id'],
    name: json['name']?.toString(),
    address: json['address'] != null
        ? DemoAddress.fromJson(json['address'])
        : null,
    tags: (json['tags'] as List?)?.map<String>((e) => e.toString()).toList(),
    orders: (json['orders'] as List?)
        ?.map((e) => DemoOrders.fromJson(e))
        .toList(),
    grid: (json['grid'] as List?)
        ?.map((e) => (e as List).map<int>((e) => e as int).toList())
        .toList(),
  );

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'address': address?.toJson(),
      'tags': tags,
      'orders': orders?.map((e) => e.toJson()).toList(),
      'grid': grid,
    };
  }
}

class DemoAddress {
  final String? street;
  final String? zip;

  DemoAddress({this.street, this.zip});

  factory DemoAddress.fromJson(Map<String, dynamic> json) => DemoAddress(
    street: json['street']?.toString(),
    zip: json['zip']?.toString(),
  );

  Map<String, dynamic> toJson() {
    return {'street': street, 'zip': zip};
  }
}

class DemoOrders {
  final String? sku;
  final int? qty;
  final double? price;

  DemoOrders({this.sku, this.qty, this.price});

  factory DemoOrders.fromJson(Map<String, dynamic> json) => DemoOrders(
    sku: json['sku']?.toString(),
    qty: json['qty'],
    price: json['price']?.toDouble(),
  );

  Map<String, dynamic> toJson() {
    return {'sku': sku, 'qty': qty, 'price': price};
  }
}
